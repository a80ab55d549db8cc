#pragma once
// What the running-balance ledgers and the account statement share: the
// period of the date dialog, the SQL pieces of their reads, and what each
// gives the detail window: the contents of its condition rows (numbers as
// plain decimal text) and the rows it writes into readtemp.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace kalvo::db {
class Row;
}

namespace kalvo::client {

class ClientDataSet;
class QueryContext;

struct LedgerPeriod {
    QString from;
    QString to;
};

// The period of "日期录入"; none when cancelled.
std::optional<LedgerPeriod> AskLedgerPeriod(QueryContext &context);

using ConditionContents = QList<QPair<QString, QString>>;

struct Ledger {
    ConditionContents conditions;
    QList<QVariantList> rows; // in the detail kind's readtemp column order
};

// "起始日期" and "终止日期" of the period.
ConditionContents PeriodContents(const LedgerPeriod &period);
// A balance as a condition's text: up to 15 significant digits, no exponent.
QString BalanceText(double balance);

// One row of a running-balance ledger in readtemp's order: the document's id,
// date, kind and number, the `middle` columns of `document`, the movement,
// and `balance` moved by it.
QVariantList RunningBalanceRow(const db::Row &document, const QStringList &middle, double increase, double decrease,
                               double &balance);

// Documents that count: audited and not reversed.
QString CountedDocuments();
// maincheck.rq before the period / in it.
QString BeforePeriod(const LedgerPeriod &period);
QString InPeriod(const LedgerPeriod &period);

// The numbers of the one row `sql` answers (sums: an empty sum reads 0);
// zeros when it answers none.
QList<double> ReadSums(ClientDataSet &set, const QString &sql, int count);

} // namespace kalvo::client
