#include "client/query/reports/stock_movement_sums.h"

#include "common/document_kinds.h"
#include "platform/db/row_set.h"

#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// A sum, and the count of its rows, over the rows that meet `test`.
QStringList FlowSums(const QString &name, const QString &test, const QString &number, const QString &money)
{
    const QString sum = u"sum(case when %1 then %2 else 0 end) as %3"_s;
    return {sum.arg(test, u"coalesce(%1,0)"_s.arg(number), name + u"number"_s),
            sum.arg(test, u"coalesce(%1,0)"_s.arg(money), name + u"money"_s), sum.arg(test, u"1"_s, name + u"rows"_s)};
}

// A stock column that is not 0 (NULL is 0).
QString Moved(const QString &number, const QString &money)
{
    return u"(coalesce(%1,0)<>0 or coalesce(%2,0)<>0)"_s.arg(number, money);
}

// The columns of one flow's sums, found once for all rows.
struct FlowColumns {
    FlowColumns(const db::RowSet &rows, const QString &name)
        : number(rows.columnIndex(name + u"number"_s)),
          money(rows.columnIndex(name + u"money"_s)),
          count(rows.columnIndex(name + u"rows"_s))
    {}
    StockFlow read(const db::Row &row) const { return {{row.number(number), row.number(money)}, row.integer(count)}; }

    qsizetype number, money, count;
};

// The kinds counted by side, and the name their fields begin with.
QString SideKindField(const QString &name)
{
    if (!KindNamed(name).bothWays)
        return {};
    return name == kind::kAssembly ? u"拆装单"_s : name;
}

} // namespace

StockAmount &StockAmount::operator+=(const StockAmount &other)
{
    number += other.number;
    money += other.money;
    return *this;
}

QString MovementSumsSql(const QString &movementSql, const QString &key)
{
    QStringList sums;
    sums << FlowSums(u"sideout"_s, u"coalesce(chstoreid,0)=storeid"_s, u"cknumber"_s, u"ckmoney"_s)
         << FlowSums(u"sidein"_s, u"coalesce(jhstoreid,0)=storeid"_s, u"rknumber"_s, u"rkmoney"_s)
         << FlowSums(u"issued"_s, Moved(u"cknumber"_s, u"ckmoney"_s), u"cknumber"_s, u"ckmoney"_s)
         << FlowSums(u"received"_s, Moved(u"rknumber"_s, u"rkmoney"_s), u"rknumber"_s, u"rkmoney"_s);
    return u"select %1,djtype,%2 from (%3) m group by %1,djtype"_s.arg(key, sums.join(u','), movementSql);
}

QHash<QString, QList<KindMovements>> MovementsByKey(const db::RowSet &rows)
{
    const qsizetype kind = rows.columnIndex(u"djtype");
    const FlowColumns sideOut(rows, u"sideout"_s), sideIn(rows, u"sidein"_s), issued(rows, u"issued"_s),
        received(rows, u"received"_s);
    QHash<QString, QList<KindMovements>> byKey;
    for (const db::Row &row : rows)
        byKey[row.text(0)].append(
            {row.text(kind), sideOut.read(row), sideIn.read(row), issued.read(row), received.read(row)});
    return byKey;
}

StockAmount OpeningChange(const KindMovements &movements)
{
    const bool bySide = KindNamed(movements.kind).bothWays;
    const StockAmount &in = bySide ? movements.sideIn.amount : movements.received.amount;
    const StockAmount &out = bySide ? movements.sideOut.amount : movements.issued.amount;
    return {in.number - out.number, in.money - out.money};
}

void PeriodFigures::add(const KindMovements &movements)
{
    const QString sideField = SideKindField(movements.kind);
    if (sideField.isEmpty()) {
        addIn(movements.kind, movements.received);
        addOut(movements.kind, movements.issued);
    } else {
        addOut(sideField, movements.sideOut);
        addIn(sideField, movements.sideIn);
    }
}

void PeriodFigures::addIn(const QString &kindField, const StockFlow &flow)
{
    if (flow.rows == 0)
        return;
    fields[kindField + u"入库数量"_s] += flow.amount.number;
    fields[kindField + u"入库金额"_s] += flow.amount.money;
    in += flow.amount;
}

void PeriodFigures::addOut(const QString &kindField, const StockFlow &flow)
{
    if (flow.rows == 0)
        return;
    fields[kindField + u"出库数量"_s] += flow.amount.number;
    fields[kindField + u"出库金额"_s] += flow.amount.money;
    out += flow.amount;
}

QHash<QString, double> StockFigures(const StockAmount &opening, const PeriodFigures &period)
{
    QHash<QString, double> figures = period.fields;
    figures.insert(u"sqnumber"_s, opening.number);
    figures.insert(u"sqmoney"_s, opening.money);
    figures.insert(u"本期入库数量"_s, period.in.number);
    figures.insert(u"本期入库金额"_s, period.in.money);
    figures.insert(u"本期出库数量"_s, period.out.number);
    figures.insert(u"本期出库金额"_s, period.out.money);
    figures.insert(u"bqnumber"_s, opening.number + period.in.number - period.out.number);
    figures.insert(u"bqmoney"_s, opening.money + period.in.money - period.out.money);
    return figures;
}

} // namespace kalvo::client
