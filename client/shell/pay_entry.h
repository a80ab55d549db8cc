#pragma once
// "工资录入": the year and month of the pay to enter, optionally started as a
// copy of the month before (the server's `copygz`), then the pay list.

#include <QString>

namespace kalvo::client {

class ClientContext;

struct PayMonth {
    QString year;
    QString month; // without a leading zero
    bool operator==(const PayMonth &) const = default;
};

inline const QString kPayMode = QStringLiteral("工资录入");

// The month of the business date (yyyy-mm-dd): "2006", "3".
PayMonth ProposedPayMonth(const QString &workDate);
// The month before: December of the year before for January.
PayMonth PreviousPayMonth(const PayMonth &month);

void OpenPayEntry(ClientContext &context);

} // namespace kalvo::client
