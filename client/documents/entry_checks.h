#pragma once
// Checks of the save on single values: the header's date fields, the discount
// of a sales line against the operator's discount right, and the preview of
// an automatic number.

#include <QString>

namespace kalvo::client {

// The date fields of the header at the save: empty when `text` passes, else the
// message. `field` is the header field name; "khsr" is the customer's birthday.
QString DateRefusal(const QString &field, const QString &text);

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

// A number preview: `prefix` + (counter + 1) padded on the left with "0" to at least 6 characters.
QString PreviewNumber(const QString &prefix, qint64 counter);

} // namespace kalvo::client
