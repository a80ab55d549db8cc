// 进销存变动表: per goods item (or per goods class) the balance before the
// range, what each document kind took in and out during it, and the balance
// at its end. Three statements per run: the movements before the range and
// those of the range, each summed per goods item (or class) with a sum per
// kind beside each other, and the opening stock; the rows are made here and
// shown through readtemp, the balances before the range kept in temptable.

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/reports/report_sections.h"

#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_text.h"
#include "client/query/query_view.h"
#include "client/query/reports/report_conditions.h"
#include "client/query/reports/report_frame.h"
#include "client/query/reports/stock_movement_rows.h"
#include "client/query/reports/stock_movement_sums.h"
#include "client/shell/client_dataset.h"
#include "client/shell/readtemp.h"
#include "client/shell/sql_text.h"
#include "platform/db/schema.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kMovementColumns = u"djtype,chstoreid,jhstoreid,store.id as storeid,rknumber,rkmoney,cknumber,ckmoney"_s;
const QString kStoreName = u"store.name"_s;
const QString kTempTable = u"temptable"_s;

// The movement query of one pass, before the range or in it; none after a refusal.
std::optional<QString> MovementQuery(QueryContext &context, QueryView &view, bool byClass, bool beforeRange)
{
    QStringList tables;
    for (const ReadsetRow &row : StoredReadsetRows(context.health(), view.state().QueryKind, kTableRows, false))
        tables << row.etname;
    QueryText text;
    text.append(u"select "_s + (byClass ? QString() : u"goodsid,"_s) + kMovementColumns);
    text.append(u" from "_s + tables.join(u','));
    const std::optional<QString> conditions =
        AppendReportConditions(context, view, text.text(), false, {kStoreName}, beforeRange);
    if (!conditions)
        return std::nullopt;
    QueryText query(*conditions);
    if (!view.state().ClassFilter.isEmpty())
        query.appendCondition(view.state().ClassFilter);
    return query.text();
}

// The movements of a pass summed per goods item, or per class with the goods' class added to the select.
QString MovementSums(const QString &movementSql, bool byClass, const QStringList &kinds)
{
    if (!byClass)
        return MovementSumsSql(movementSql, u"goodsid"_s, kinds, MovementSumming::Straight);
    const QString select = u"select "_s;
    return MovementSumsSql(select + u"goods.class as goodsclass,"_s + movementSql.mid(select.size()), u"goodsclass"_s,
                           kinds, MovementSumming::PerKindFirst);
}

// The store and goods values typed, which the opening stock matches: the
// store exactly, the goods columns as a part of their text.
QString OpeningStockConditions(QueryContext &context, QueryView &view)
{
    QHash<QString, QString> typed;
    const QStringList columns{kStoreName, u"goods.number"_s, u"goods.name"_s, u"goods.class"_s, u"goods.spelling"_s};
    for (const ReportCondition &condition : ReadReportConditions(context, view))
        if (condition.row.qstring.isEmpty() && condition.value && columns.contains(condition.row.efname))
            typed.insert(condition.row.efname, *condition.value);
    QString text;
    for (const QString &column : columns) {
        const QString value = typed.value(column);
        if (value.isEmpty())
            continue;
        text += u" and "_s + column;
        text += column == kStoreName ? u'=' + SqlText(value) : u" like "_s + SqlText(u'%' + value + u'%');
    }
    return text;
}

QString OpeningStockSql(QueryContext &context, QueryView &view, bool byClass)
{
    const QString sums = u"sum(qckcnumber) as qckcnumber,sum(qckcmoney) as qckcmoney from storegoods,store,goods "
                         u"where storegoods.storeid=store.id and storegoods.goodsid=goods.id"_s +
                         OpeningStockConditions(context, view);
    if (byClass)
        return u"select goods.class as goodsclass,"_s + sums + u" group by goods.class"_s;
    QString sql = u"select goods.id as goodsid,goods.number as goodsnumber,goods.name as goodsname,goods.unit as unit,"
                  u"goods.ghs as ghs,goods.cd as cd,goods.lsprice as lsprice,"_s +
                  sums;
    if (!view.state().ClassFilter.isEmpty())
        sql += u" and "_s + view.state().ClassFilter;
    return sql + u" group by goods.id,goods.number,goods.name,goods.unit,goods.ghs,goods.cd,goods.lsprice "
                 u"order by goods.id"_s;
}

// What the server answered for one run.
struct StockMovements {
    QHash<QString, QList<KindMovements>> beforeRange;
    db::RowSet openingStock;
    QHash<QString, QList<KindMovements>> inRange;
};

// The movements of a pass per key, each kind summed apart: first the kinds
// the result rows hold fields of, with any other kind found among the rows
// added for another run.
QHash<QString, QList<KindMovements>> ReadPass(ClientDataSet &result, const QString &movementSql, bool byClass,
                                              QStringList &kinds)
{
    for (;;) {
        result.open(MovementSums(movementSql, byClass, kinds));
        const QStringList others = OtherKinds(result.rows());
        if (others.isEmpty())
            return MovementsByKey(result.rows(), kinds);
        kinds += others;
    }
}

StockMovements ReadMovements(QueryContext &context, QueryView &view, const QString &before, const QString &range,
                             bool byClass, const QList<ReadsetRow> &resultRows)
{
    QStringList fields;
    for (const ReadsetRow &row : resultRows)
        fields << row.efname;
    QStringList kinds = KindsWithFields(fields);
    StockMovements movements;
    ClientDataSet &result = context.dataSet(1);
    movements.beforeRange = ReadPass(result, before, byClass, kinds);
    context.dataSet(2).open(OpeningStockSql(context, view, byClass));
    movements.openingStock = context.dataSet(2).rows();
    movements.inRange = ReadPass(result, range, byClass, kinds);
    return movements;
}

// The rows to show and the balances before the range, for readtemp and temptable.
struct StockRows {
    QList<QVariantList> shown;
    QList<QVariantList> balances;
};

StockRows GoodsRows(const StockMovements &movements, const db::TableDef &layout)
{
    StockRows rows;
    for (const db::Row &goods : movements.openingStock) {
        const QString id = goods.text(u"goodsid");
        StockAmount opening{goods.number(u"qckcnumber"), goods.number(u"qckcmoney")};
        for (const KindMovements &kind : movements.beforeRange.value(id))
            opening += OpeningChange(kind);
        PeriodFigures period;
        for (const KindMovements &kind : movements.inRange.value(id))
            period.add(kind);
        const auto field = [&goods](const char16_t *name) { return goods.value(QStringView(name)); };
        rows.balances << QVariantList{field(u"goodsid"), field(u"goodsnumber"), field(u"goodsname"),
                                      field(u"ghs"),     field(u"cd"),          field(u"unit"),
                                      field(u"lsprice"), opening.number,        opening.money};
        QHash<QString, double> figures = StockFigures(opening, period);
        if (!field(u"lsprice").isNull()) // an empty price stays empty
            figures.insert(u"lsprice"_s, goods.number(u"lsprice"));
        rows.shown << StockReadTempRow(layout,
                                       {field(u"goodsid"), field(u"goodsnumber"), field(u"goodsname"), field(u"unit"),
                                        field(u"ghs"), field(u"cd")},
                                       figures);
    }
    return rows;
}

StockRows ClassRows(const StockMovements &movements, const QList<StockClassGroup> &groups, const db::TableDef &layout)
{
    StockRows rows;
    for (const StockClassGroup &group : groups) {
        StockAmount opening;
        for (const db::Row &stock : movements.openingStock)
            if (group.contains(stock.text(u"goodsclass")))
                opening += {stock.number(u"qckcnumber"), stock.number(u"qckcmoney")};
        for (auto it = movements.beforeRange.cbegin(); it != movements.beforeRange.cend(); ++it)
            if (group.contains(it.key()))
                for (const KindMovements &kind : it.value())
                    opening += OpeningChange(kind);
        PeriodFigures period;
        for (auto it = movements.inRange.cbegin(); it != movements.inRange.cend(); ++it)
            if (group.contains(it.key()))
                for (const KindMovements &kind : it.value())
                    period.add(kind);
        rows.balances << QVariantList{group.path, opening.number, opening.money};
        rows.shown << StockReadTempRow(layout, {group.title}, StockFigures(opening, period));
    }
    return rows;
}

} // namespace

void RunStockMovementReport(QueryContext &context, QueryView &view, const QString &mode)
{
    const bool byClass = mode == kByClassRun;
    QueryState &state = view.state();
    const std::optional<QString> before = MovementQuery(context, view, byClass, true);
    if (!before)
        return;
    const std::optional<QString> range = MovementQuery(context, view, byClass, false);
    if (!range)
        return;
    state.CurrentSql = *range;

    const QString rname = byClass ? ByClassRowsName(state.QueryKind) : state.QueryKind;
    const QString selectList = context.engine().SetupResultColumns(rname);
    const QList<ReadsetRow> resultRows = ReadReadsetRows(context.health(), rname, kResultRows);
    const StockMovements movements = ReadMovements(context, view, *before, *range, byClass, resultRows);
    if (byClass) {
        const db::TableDef layout = StockReadTempLayout(u"goodsclass:t50"_s, resultRows);
        const StockRows rows = ClassRows(movements, StockClassGroups(state.ClassTree, state.CurrentClass), layout);
        FillReadTemp(context.scratch(), ScratchTable(kTempTable, u"goodsclass:t50 sqnumber:f sqmoney:f"_s),
                     rows.balances);
        FillGridFromReadTemp(context, view, layout, rows.shown, selectList);
        return;
    }
    const db::TableDef layout =
        StockReadTempLayout(u"goodsid:i goodsnumber:t50 goodsname:t50 unit:t50 ghs:t50 cd:t50"_s, resultRows);
    const StockRows rows = GoodsRows(movements, layout);
    FillReadTemp(context.scratch(),
                 ScratchTable(kTempTable, u"goodsid:i goodsnumber:t50 goodsname:t50 ghs:t50 cd:t50 unit:t50 "
                                          u"lsprice:f sqnumber:f sqmoney:f"_s),
                 rows.balances);
    FillGridFromReadTemp(context, view, layout, rows.shown, selectList);
}

} // namespace kalvo::client
