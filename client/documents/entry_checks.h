#pragma once
// Checks of the save on single values: the discount of a sales line against
// the operator's discount right. The date checks and the number preview that
// the master records share are in client/shell/record_checks.h.

#include "client/shell/record_checks.h"

#include <QString>

namespace kalvo::client {

// The operator's sales discount right ("销售打折权限") and its parameter, the lowest rate.
struct DiscountRight {
    bool held = false;
    QString lowest; // the right's f_param as stored
};

// The discount cell `zk` of one sales line at the save: empty when it passes, else the message.
QString DiscountRefusal(const QString &zk, const DiscountRight &right);
// The sales entries ("零售单录入", "零售订单录入", "批发单录入", "销售订单录入"):
// their lines may give a discount, their customers take the member discount.
bool IsSalesEntry(const QString &entryName);

} // namespace kalvo::client
