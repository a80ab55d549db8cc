#pragma once
// The classes of trading partner, told by the top of the partner's class
// path: "/零售客户…" and "/批发客户…" are customers, "/供货商…" suppliers.
// The master data rules keep every partner under one of the three tops.

#include <QStringView>

namespace kalvo {

enum class PartnerClass { RetailCustomer, WholesaleCustomer, Supplier, Other };

PartnerClass PartnerClassOf(QStringView classPath);

inline bool IsCustomer(PartnerClass partnerClass)
{
    return partnerClass == PartnerClass::RetailCustomer || partnerClass == PartnerClass::WholesaleCustomer;
}

} // namespace kalvo
