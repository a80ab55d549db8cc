#pragma once
// The record layout that opens a partner: "零售客户录入", "批发客户录入" or
// "供货商录入", by the last of the three kinds its class contains.

#include <QString>

namespace kalvo::client {

// Empty for a class that contains none of the three kinds.
QString PartnerEntryName(const QString &partnerClass);

} // namespace kalvo::client
