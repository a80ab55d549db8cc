/*
 * Tells a partner's class from the start of its class path and decides whether a document kind may
 * name that partner. The same three tops serve the path test, the lists per side, the SQL
 * condition and the wording of the refusal, so a renamed top changes them together.
 */
#include "common/partner_classes.h"

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

const QString kRetailTop = u"/零售客户"_s;
const QString kWholesaleTop = u"/批发客户"_s;
const QString kSupplierTop = u"/供货商"_s;

// What a clerk calls the partners of a side: "客户" or "供货商".
QString SideName(PartnerSide side)
{
    return side == PartnerSide::Supplier ? u"供货商"_s : u"客户"_s;
}

} // namespace

QString PartnerClassTop(PartnerClass partnerClass)
{
    switch (partnerClass) {
    case PartnerClass::RetailCustomer: return kRetailTop;
    case PartnerClass::WholesaleCustomer: return kWholesaleTop;
    case PartnerClass::Supplier: return kSupplierTop;
    case PartnerClass::Other: break;
    }
    return {};
}

PartnerClass PartnerClassOf(QStringView classPath)
{
    // No top is the beginning of another, so the order of these tests does not matter.
    if (classPath.startsWith(kRetailTop))
        return PartnerClass::RetailCustomer;
    if (classPath.startsWith(kWholesaleTop))
        return PartnerClass::WholesaleCustomer;
    if (classPath.startsWith(kSupplierTop))
        return PartnerClass::Supplier;
    return PartnerClass::Other;
}

bool PartnerFits(const DocumentKind &kind, PartnerClass partnerClass)
{
    switch (kind.partner) {
    case PartnerSide::Customer: return IsCustomer(partnerClass);
    case PartnerSide::Supplier: return partnerClass == PartnerClass::Supplier;
    case PartnerSide::Any: break;
    }
    return true;
}

QStringList PartnerClassTops(PartnerSide side)
{
    switch (side) {
    case PartnerSide::Customer: return {kRetailTop, kWholesaleTop};
    case PartnerSide::Supplier: return {kSupplierTop};
    case PartnerSide::Any: break;
    }
    return {};
}

QString ClassUnderSql(const QStringList &tops, QStringView column)
{
    // A caller has to leave the condition out when it gets this empty text; joined with AND it
    // would break the statement.
    if (tops.isEmpty())
        return {};
    QStringList tests;
    for (const QString &top : tops)
        tests << column.toString() + u" LIKE '"_s + top + u"%'"_s;
    // The brackets keep the OR tests together when the caller adds further conditions with AND.
    return u'(' + tests.join(u" OR "_s) + u')';
}

QString PartnerClassRefusal(const DocumentKind &kind, const QString &partnerName, PartnerClass partnerClass)
{
    // This also covers PartnerSide::Any, which fits every class, so SideName below sees only
    // Customer or Supplier.
    if (PartnerFits(kind, partnerClass))
        return {};
    const QString side = SideName(kind.partner);
    // mid(1) drops the leading slash: "/供货商" reads "是供货商", while Other reads "不是客户".
    const QString isWhat =
        partnerClass == PartnerClass::Other ? u"不是"_s + side : u"是"_s + PartnerClassTop(partnerClass).mid(1);
    return u"往来单位【%1】%2，%3只能选择%4。"_s.arg(partnerName, isWhat, kind.name, side);
}

} // namespace kalvo
