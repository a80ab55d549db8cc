#pragma once
// The header money edits below the grids: the change to give back when the
// user enters 找零 (zbmoney) of a retail or wholesale bill.

#include <QString>
#include <optional>

namespace kalvo::client {

struct ChangeBasis {
    QString moneyTotalText;       // the label hjmoney as shown
    bool dealAmountShown = false; // a shown header row edits cjmoney
    double dealAmount = 0;        // cjmoney
    double received = 0;          // skmoney
};

// Received minus the deal amount (when shown and not 0) or the money total,
// never below "0"; nothing for an entry other than "零售单录入" and "批发单录入".
std::optional<QString> ChangeToGive(const QString &entryName, const ChangeBasis &basis);

} // namespace kalvo::client
