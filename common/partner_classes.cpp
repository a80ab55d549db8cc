#include "common/partner_classes.h"

namespace kalvo {

PartnerClass PartnerClassOf(QStringView classPath)
{
    if (classPath.startsWith(u"/零售客户"))
        return PartnerClass::RetailCustomer;
    if (classPath.startsWith(u"/批发客户"))
        return PartnerClass::WholesaleCustomer;
    if (classPath.startsWith(u"/供货商"))
        return PartnerClass::Supplier;
    return PartnerClass::Other;
}

} // namespace kalvo
