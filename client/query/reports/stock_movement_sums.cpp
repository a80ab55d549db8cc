/*
 * Writes the SQL that turns movement rows into one row per key with four sums for each document
 * kind, and reads those rows back. The sums are named by the kind's position in `kinds`, so
 * PassMovements must get the same list in the same order as MovementSumsSql did. OtherKinds tells
 * the caller which kinds to add before it runs the statement again. An empty sum means that no row
 * counted, a 0 that rows did; the difference is kept from the SQL through to KindMovements, and
 * OpeningChange and PeriodOf work from there.
 */
#include "client/query/reports/stock_movement_sums.h"

#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "platform/db/row_set.h"

#include <QSet>
#include <algorithm>
#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kOtherKind = u"otherkind"_s;
const QStringList kFieldEnds{u"入库数量"_s, u"入库金额"_s, u"出库数量"_s, u"出库金额"_s};
const QString kRangeTotals = u"本期"_s; // 本期入库数量 …: the range's totals, no kind's

// Must match the names that FlowSums makes from "out" and "in" in KindSumsSql.
const QStringList kFlowColumns{u"outnumber"_s, u"outmoney"_s, u"innumber"_s, u"inmoney"_s};

// A sum over the rows that meet `test`, empty where none does.
QStringList FlowSums(const QString &name, const QString &test, const QString &number, const QString &money)
{
    // There is no else, so the sum is NULL where no row meets the test, while rows of 5 and -5
    // give 0. The coalesce makes an empty figure in a counted row 0.
    const QString sum = u"sum(case when %1 then coalesce(%2,0) end) as %3"_s;
    return {sum.arg(test, number, name + u"number"_s), sum.arg(test, money, name + u"money"_s)};
}

// A stock column that is not 0 (NULL is 0).
QString Moved(const QString &number, const QString &money)
{
    // Either figure is enough, so a row that changes only money counts too. The outer brackets
    // hold the `or` together once the test is joined by `and`.
    return u"(coalesce(%1,0)<>0 or coalesce(%2,0)<>0)"_s.arg(number, money);
}

// For a document from store 1 to store 2, the row with storeid 1 counts as out only and the row
// with storeid 2 as in only.
const QString kSideOut = u"coalesce(chstoreid,0)=storeid"_s;
const QString kSideIn = u"coalesce(jhstoreid,0)=storeid"_s;
const QString kIssued = Moved(u"cknumber"_s, u"ckmoney"_s);
const QString kReceived = Moved(u"rknumber"_s, u"rkmoney"_s);

QStringList KindsCountedBySide()
{
    QStringList kinds;
    for (const DocumentKind &kind : DocumentKinds())
        if (kind.bothWays)
            kinds << kind.name;
    return kinds;
}

// Whether a kind counts by side, looked up once a row and kind.
bool CountedBySide(const QString &kind)
{
    static const QSet<QString> bySide = [] {
        const QStringList kinds = KindsCountedBySide();
        return QSet<QString>(kinds.begin(), kinds.end());
    }();
    return bySide.contains(kind);
}

QString KindList(const QStringList &kinds)
{
    QStringList texts;
    for (const QString &kind : kinds)
        texts << SqlText(kind);
    return u"("_s + texts.join(u',') + u')';
}

// The kinds counted by side, and the name their fields begin with.
QString SideKindField(const QString &name)
{
    if (!CountedBySide(name))
        return {};
    // KindsWithFields turns this short name back into the kind, so both go through here.
    return name == kind::kAssembly ? u"拆装单"_s : name;
}

// Each kind's sums straight from the movement rows.
QStringList PivotOfRows(const QStringList &kinds)
{
    QStringList sums;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const QString kind = u"djtype="_s + SqlText(kinds[i]) + u" and "_s;
        // The kind is known here, so its rule is picked while the text is made; KindSumsSql has to
        // put both rules into the SQL.
        const bool bySide = CountedBySide(kinds[i]);
        sums << FlowSums(u"k%1out"_s.arg(i), kind + (bySide ? kSideOut : kIssued), u"cknumber"_s, u"ckmoney"_s)
             << FlowSums(u"k%1in"_s.arg(i), kind + (bySide ? kSideIn : kReceived), u"rknumber"_s, u"rkmoney"_s);
    }
    return sums;
}

// The movement rows summed per key and kind, each row by its kind's rule.
QString KindSumsSql(const QString &movementSql, const QString &key)
{
    const QString bySide = u"djtype in "_s + KindList(KindsCountedBySide());
    const auto byRule = [&bySide](const QString &side, const QString &moved) {
        // `and` binds tighter than `or`, so a row meets the side test or the moved test by its
        // kind. A NULL djtype meets neither.
        return u"(%1 and %2 or not %1 and %3)"_s.arg(bySide, side, moved);
    };
    const QStringList flows = FlowSums(u"out"_s, byRule(kSideOut, kIssued), u"cknumber"_s, u"ckmoney"_s) +
                              FlowSums(u"in"_s, byRule(kSideIn, kReceived), u"rknumber"_s, u"rkmoney"_s);
    return u"select %1,djtype,%2 from (%3) m group by %1,djtype"_s.arg(key, flows.join(u','), movementSql);
}

// Each kind's sums from its one row of KindSumsSql.
QStringList PivotOfKindSums(const QStringList &kinds)
{
    QStringList sums;
    for (qsizetype i = 0; i < kinds.size(); ++i)
        for (const QString &flow : kFlowColumns)
            sums << u"max(case when djtype=%1 then %2 end) as k%3%2"_s.arg(SqlText(kinds[i]), flow).arg(i);
    return sums;
}

} // namespace

StockAmount &StockAmount::operator+=(const StockAmount &other)
{
    number += other.number;
    money += other.money;
    return *this;
}

QString MovementSumsSql(const QString &movementSql, const QString &key, const QStringList &kinds,
                        MovementSumming summing)
{
    const bool perKindFirst = summing == MovementSumming::PerKindFirst;
    QStringList sums = perKindFirst ? PivotOfKindSums(kinds) : PivotOfRows(kinds);
    // With no kinds yet, every djtype counts as another one; an empty `not in ()` list is avoided.
    const QString other =
        kinds.isEmpty() ? u"djtype"_s : u"case when djtype not in %1 then djtype end"_s.arg(KindList(kinds));
    // Names one unknown kind per key. If a key has two, the second shows up in the next run, so
    // the caller repeats until none is left.
    sums << u"max(%1) as %2"_s.arg(other, kOtherKind);
    const QString from = perKindFirst ? KindSumsSql(movementSql, key) : movementSql;
    return u"select %1,%2 from (%3) m group by %1"_s.arg(key, sums.join(u','), from);
}

QStringList OtherKinds(const db::RowSet &rows)
{
    const qsizetype column = rows.columnIndex(kOtherKind);
    QStringList kinds;
    for (const db::Row &row : rows)
        if (const QVariant &kind = row.value(column); !kind.isNull() && !kinds.contains(kind.toString()))
            kinds << kind.toString();
    return kinds;
}

PassMovements::PassMovements(db::RowSet rows, const QStringList &kinds) : rows_(std::move(rows))
{
    const auto columns = [this](const QString &name) {
        return SumColumns{rows_.columnIndex(name + u"number"_s), rows_.columnIndex(name + u"money"_s)};
    };
    for (qsizetype i = 0; i < kinds.size(); ++i)
        kinds_.append({kinds[i], columns(u"k%1out"_s.arg(i)), columns(u"k%1in"_s.arg(i))});
    // MovementSumsSql selects the key first.
    const db::ColumnValues &keys = rows_.column(0);
    rowOfKey_.reserve(size_t(rows_.size()));
    // A key that gives no whole number is left out here; its row is reached through rows()
    // instead.
    for (qsizetype row = 0; row < rows_.size(); ++row)
        if (const std::optional<qint64> key = keys.integer(row))
            rowOfKey_.emplace_back(*key, row);
    // The statement sets no order, and rowOf searches by halves.
    std::sort(rowOfKey_.begin(), rowOfKey_.end());
}

qsizetype PassMovements::rowOf(qint64 goodsId) const
{
    const auto found = std::lower_bound(rowOfKey_.begin(), rowOfKey_.end(), std::pair(goodsId, qsizetype(0)));
    return found != rowOfKey_.end() && found->first == goodsId ? found->second : -1;
}

// A flow's sums; no rows where they are empty.
StockFlow PassMovements::flow(qsizetype row, SumColumns columns) const
{
    // Number and money share one test, so both are empty together and looking at one is enough.
    if (rows_.column(columns.number).isNull(row))
        return {};
    const db::Row values = rows_.row(row);
    // The 1 only marks that some row counted; it is not how many.
    return {{values.number(columns.number), values.number(columns.money)}, 1};
}

KindMovements PassMovements::movements(qsizetype row, qsizetype kind) const
{
    const KindColumns &columns = kinds_[kind];
    const StockFlow out = flow(row, columns.out), in = flow(row, columns.in);
    // The SQL has already applied the kind's rule, so both pairs get the same sums and whichever
    // one is read later is right.
    return {columns.kind, out, in, out, in};
}

QStringList KindsWithFields(const QStringList &fieldNames)
{
    QStringList kinds;
    for (const QString &field : fieldNames) {
        for (const QString &end : kFieldEnds) {
            // A field with none of the ends is chopped to nothing and skipped. 零售单出库数量 leaves 零售单,
            // and 本期入库数量 leaves 本期, which is no kind.
            const QString name = field.chopped(field.endsWith(end) ? end.size() : field.size());
            if (name.isEmpty() || name == kRangeTotals)
                continue;
            // Back to the name that djtype holds, or the statement would look for the short one
            // and find no rows.
            const QString kind = name == SideKindField(kind::kAssembly) ? kind::kAssembly : name;
            if (!kinds.contains(kind))
                kinds << kind;
        }
    }
    return kinds;
}

StockAmount OpeningChange(const KindMovements &movements)
{
    const bool bySide = CountedBySide(movements.kind);
    const StockAmount &in = bySide ? movements.sideIn.amount : movements.received.amount;
    const StockAmount &out = bySide ? movements.sideOut.amount : movements.issued.amount;
    // Signed: 8 in and 3 out add 5, while 3 in and 8 out take 5 off.
    return {in.number - out.number, in.money - out.money};
}

KindPeriod PeriodOf(const KindMovements &movements)
{
    const QString sideField = SideKindField(movements.kind);
    // An empty name marks a kind not counted by side, whose fields begin with its own name.
    if (sideField.isEmpty())
        return {movements.kind, movements.received, movements.issued};
    return {sideField, movements.sideIn, movements.sideOut};
}

} // namespace kalvo::client
