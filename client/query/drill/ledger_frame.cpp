/*
 * Supplies the building blocks of the ledgers: the period asked from the user, the SQL conditions
 * that split documents into those before and those within it, and the arithmetic of the running
 * balance. A ledger can read its opening with ReadSums, then pass one balance variable through
 * RunningBalanceRow for each document in turn.
 */
#include "client/query/drill/ledger_frame.h"

#include "client/query/query_context.h"
#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"
#include "common/decimal_text.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

std::optional<LedgerPeriod> AskLedgerPeriod(QueryContext &context)
{
    const QStringList answers = context.ShowDialog(u"日期录入"_s);
    if (answers.size() < 2)
        return std::nullopt;
    return LedgerPeriod{answers[0], answers[1]};
}

ConditionContents PeriodContents(const LedgerPeriod &period)
{
    return {{u"起始日期"_s, period.from}, {u"终止日期"_s, period.to}};
}

QString BalanceText(double balance)
{
    return PlainDecimalText(balance);
}

// `balance` is carried from call to call, so rows must be built in the order they are shown. From
// 100, an increase of 30 and a decrease of 50 leave 80, and the row ends in 30, 50, 80.
QVariantList RunningBalanceRow(const db::Row &document, const QStringList &middle, double increase, double decrease,
                               double &balance)
{
    balance += increase - decrease;
    QVariantList row{document.value(u"id"), document.value(u"rq"), document.value(u"djtype"),
                     document.value(u"number")};
    for (const QString &column : middle)
        row << document.value(column);
    row << increase << decrease << balance;
    return row;
}

QString CountedDocuments()
{
    return u"maincheck.ifcheck='true' and maincheck.ifrollback='false'"_s;
}

QString BeforePeriod(const LedgerPeriod &period)
{
    return u"maincheck.rq<"_s + SqlText(period.from);
}

QString InPeriod(const LedgerPeriod &period)
{
    // Both ends are included, and BeforePeriod stops short of the first day, so a document dated
    // on `from` counts as movement and never in the opening too.
    return u"maincheck.rq>=%1 and maincheck.rq<=%2"_s.arg(SqlText(period.from), SqlText(period.to));
}

QList<double> ReadSums(ClientDataSet &set, const QString &sql, int count)
{
    set.open(sql);
    QList<double> sums(count, 0.0);
    if (set.rows().isEmpty())
        return sums;
    const db::Row row = set.rows().first();
    // Columns are read by position, so the select list must hold at least `count` columns in the
    // order the caller expects.
    for (int i = 0; i < count; ++i)
        sums[i] = row.number(qsizetype(i));
    return sums;
}

} // namespace kalvo::client
