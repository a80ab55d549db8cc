// 进销存变动表: per goods item (or per goods class) the balance before the
// range, what each document kind took in and out during it, and the balance
// at its end. Three statements per run: the movements before the range and
// those of the range, each summed per goods item (or class) with a sum per
// kind beside each other, and the opening stock; the rows are made here and
// shown through readtemp, the balances before the range kept in temptable.

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_text.h"
#include "client/query/query_view.h"
#include "client/query/reports/report_conditions.h"
#include "client/query/reports/report_frame.h"
#include "client/query/reports/report_sections.h"
#include "client/query/reports/stock_movement_rows.h"
#include "client/query/reports/stock_movement_sums.h"
#include "client/core/client_dataset.h"
#include "client/core/readtemp.h"
#include "client/core/sql_text.h"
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
    PassMovements beforeRange;
    db::RowSet openingStock;
    PassMovements inRange;
};

// The movements of a pass per key, each kind summed apart: first the kinds
// the result rows hold fields of, with any other kind found among the rows
// added for another run.
PassMovements ReadPass(ClientDataSet &result, const QString &movementSql, bool byClass, QStringList &kinds)
{
    for (;;) {
        result.open(MovementSums(movementSql, byClass, kinds));
        const QStringList others = OtherKinds(result.rows());
        if (others.isEmpty()) {
            result.squeeze(); // kept while the rows are made
            return PassMovements(result.rows(), kinds);
        }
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
    context.dataSet(2).squeeze();
    movements.openingStock = context.dataSet(2).rows();
    movements.inRange = ReadPass(result, range, byClass, kinds);
    return movements;
}

const db::TableDef kGoodsBalances = ScratchTable(kTempTable, u"goodsid:i goodsnumber:t50 goodsname:t50 ghs:t50 cd:t50 "
                                                             u"unit:t50 lsprice:f sqnumber:f sqmoney:f"_s);
const db::TableDef kClassBalances = ScratchTable(kTempTable, u"goodsclass:t50 sqnumber:f sqmoney:f"_s);

// The rows to show and the balances before the range, for readtemp and temptable.
struct StockRows {
    ReadTempRows shown;
    RowsByColumn balances;
};

// The opening stock's columns, found once for all rows.
struct GoodsColumns {
    explicit GoodsColumns(const db::RowSet &stock)
    {
        for (const char16_t *name : {u"goodsid", u"goodsnumber", u"goodsname", u"unit", u"ghs", u"cd", u"lsprice",
                                     u"qckcnumber", u"qckcmoney"})
            index << stock.columnIndex(name);
    }
    enum { Id, Number, Name, Unit, Maker, Origin, Price, OpeningNumber, OpeningMoney };
    QList<qsizetype> index;

    // The stock's columns `wanted`, in that order.
    QList<db::ColumnValues> values(const db::RowSet &stock, std::initializer_list<int> wanted) const
    {
        QList<db::ColumnValues> values;
        for (const int column : wanted)
            values << stock.column(index[column]);
        return values;
    }
};

// The balance before the range: `opening` with the pass's `row` (none: -1).
StockAmount Opening(StockAmount opening, const PassMovements &beforeRange, qsizetype row)
{
    if (row >= 0)
        beforeRange.forEachKind(row, [&](const KindMovements &kind) { opening += OpeningChange(kind); });
    return opening;
}

// readtemp's and temptable's rows by column: the goods' id and texts taken
// whole from the opening stock, the figures and balances made per goods.
void AddGoodsRows(StockRows &rows, const StockMovements &movements, const db::TableDef &layout)
{
    const db::RowSet &stock = movements.openingStock;
    const GoodsColumns columns(stock);
    const db::ColumnValues &prices = stock.column(columns.index[GoodsColumns::Price]);
    StockRowFigures figures(layout, 6);
    figures.reserve(stock.size());
    db::ColumnValues openingNumbers, openingMoney;
    openingNumbers.reserve(stock.size());
    openingMoney.reserve(stock.size());
    for (const db::Row &goods : stock) {
        const qint64 goodsId = goods.integer(columns.index[GoodsColumns::Id]);
        const StockAmount opening = Opening({goods.number(columns.index[GoodsColumns::OpeningNumber]),
                                             goods.number(columns.index[GoodsColumns::OpeningMoney])},
                                            movements.beforeRange, movements.beforeRange.rowOf(goodsId));
        openingNumbers.appendFloat(opening.number);
        openingMoney.appendFloat(opening.money);
        figures.start(opening);
        if (const qsizetype row = movements.inRange.rowOf(goodsId); row >= 0)
            movements.inRange.forEachKind(row, [&](const KindMovements &kind) { figures.add(kind); });
        if (!prices.isNull(goods.index())) // an empty price stays empty
            figures.set(u"lsprice"_s, goods.number(columns.index[GoodsColumns::Price]));
        figures.endRow();
    }
    using G = GoodsColumns;
    rows.shown.appendColumns(
        figures.takeColumns(columns.values(stock, {G::Id, G::Number, G::Name, G::Unit, G::Maker, G::Origin})));
    QList<db::ColumnValues> balances =
        columns.values(stock, {G::Id, G::Number, G::Name, G::Maker, G::Origin, G::Unit, G::Price});
    balances << std::move(openingNumbers) << std::move(openingMoney);
    rows.balances.appendColumns(std::move(balances));
}

void AddClassRows(StockRows &rows, const StockMovements &movements, const QList<StockClassGroup> &groups,
                  const db::TableDef &layout)
{
    StockRowFigures figures(layout, 1);
    db::ColumnValues titles;
    const auto rowsOf = [](const PassMovements &pass, const StockClassGroup &group) {
        QList<qsizetype> rows;
        for (qsizetype row = 0; row < pass.rows().size(); ++row)
            if (group.contains(pass.rows().row(row).text(0)))
                rows << row;
        return rows;
    };
    for (const StockClassGroup &group : groups) {
        StockAmount opening;
        for (const db::Row &stock : movements.openingStock)
            if (group.contains(stock.text(u"goodsclass")))
                opening += {stock.number(u"qckcnumber"), stock.number(u"qckcmoney")};
        for (const qsizetype row : rowsOf(movements.beforeRange, group))
            opening = Opening(opening, movements.beforeRange, row);
        figures.start(opening);
        for (const qsizetype row : rowsOf(movements.inRange, group))
            movements.inRange.forEachKind(row, [&](const KindMovements &kind) { figures.add(kind); });
        rows.balances.append({group.path, opening.number, opening.money});
        titles.append(group.title);
        figures.endRow();
    }
    rows.shown.appendColumns(figures.takeColumns({titles}));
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
    const db::TableDef layout = StockReadTempLayout(
        byClass ? u"goodsclass:t50"_s : u"goodsid:i goodsnumber:t50 goodsname:t50 unit:t50 ghs:t50 cd:t50"_s,
        resultRows);
    StockRows rows{ReadTempRows(layout, selectList), RowsByColumn(byClass ? kClassBalances : kGoodsBalances)};
    if (byClass)
        AddClassRows(rows, movements, StockClassGroups(state.ClassTree, state.CurrentClass), layout);
    else
        AddGoodsRows(rows, movements, layout);
    ServeReadTemp(context.scratch(), std::move(rows.balances));
    FillGridFromReadTemp(context, view, std::move(rows.shown));
}

} // namespace kalvo::client
