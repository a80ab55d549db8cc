#pragma once
// The classes of trading partner, told by the top of the partner's class
// path: "/零售客户…" and "/批发客户…" are customers, "/供货商…" suppliers.
// The master data rules keep every partner under one of the three tops.
//
// Which classes a document kind may name: its posting moves a customer's or
// a supplier's balance (`DocumentKind::partner`), so a kind of either side
// takes only partners of that side; a partner outside the three tops has no
// balance to move and fits neither. A kind of neither side takes any.

#include "common/document_kinds.h"

#include <QStringList>
#include <QStringView>

namespace kalvo {

enum class PartnerClass { RetailCustomer, WholesaleCustomer, Supplier, Other };

PartnerClass PartnerClassOf(QStringView classPath);

inline bool IsCustomer(PartnerClass partnerClass)
{
    return partnerClass == PartnerClass::RetailCustomer || partnerClass == PartnerClass::WholesaleCustomer;
}

// The top of the class paths of the partners of `partnerClass` ("/零售客户"); empty for `Other`.
QString PartnerClassTop(PartnerClass partnerClass);

// Whether a document of `kind` may name a partner of `partnerClass`.
bool PartnerFits(const DocumentKind &kind, PartnerClass partnerClass);

// The tops of the class paths of a side's partners ("/零售客户", "/批发客户"); empty for `Any`.
QStringList PartnerClassTops(PartnerSide side);

// An SQL condition that `column` lies under one of `tops`:
// "(class LIKE '/零售客户%' OR class LIKE '/批发客户%')"; empty for no tops.
QString ClassUnderSql(const QStringList &tops, QStringView column = u"class");

// The refusal of a document of `kind` naming the partner `partnerName` of `partnerClass`:
// "往来单位【某某】是供货商，销售退货单只能选择客户。"; empty when the partner fits.
QString PartnerClassRefusal(const DocumentKind &kind, const QString &partnerName, PartnerClass partnerClass);

} // namespace kalvo
