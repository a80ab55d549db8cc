// 商品销售分布查询 and 商品库存分布查询: the quantity sold, or in stock, of
// each goods (the goods view) or of each class at the current level (the
// class view) spread over the stores, one column per store. The server sums
// the quantities per goods, or per class, and store; the rows are laid out
// by store in "readtemp" and shown in the grid. The goods views have the
// server sum each goods item's quantity per store column as well: the
// stock's always, the sales' where its grouping is per goods and store and
// its order not by store, as shipped.

#include "client/query/common_query_text.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_text.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/reports/report_conditions.h"
#include "client/query/reports/report_frame.h"
#include "client/query/reports/report_sections.h"
#include "client/query/reports/store_column_rows.h"
#include "client/query/reports/store_columns.h"
#include "client/query/reports/store_pivot.h"
#include "client/core/client_dataset.h"
#include "client/core/readtemp.h"
#include "platform/db/dialect.h"

#include <QRegularExpression>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

struct DistributionKind {
    QString kind;
    QString quantity;      // the quantity column read
    QString quantityField; // its name in the rows read
    bool boxHandling = false;
    // The goods view's own statement sums per goods and store (with the
    // kind's "分组" row), else per goods with a sum per store column.
    bool sumsPerGoods = false;
    QString goodsLayout; // the fixed columns of "readtemp", store columns after them
    QString classLayout;
};

const DistributionKind &KindOf(const QString &kind)
{
    static const DistributionKind sales{u"商品销售分布查询"_s,
                                        u"detailcheck.number"_s,
                                        u"xsnumber"_s,
                                        true,
                                        true,
                                        u"id:i goodsnumber:t50 goodsname:t50 hjnumber:f"_s,
                                        u"id:i class:t50 hjnumber:f"_s};
    static const DistributionKind stock{u"商品库存分布查询"_s,
                                        u"kcnumber"_s,
                                        u"kcnumber"_s,
                                        false,
                                        false,
                                        u"id:i goodsnumber:t50 goodsname:t50 kcnumber:f"_s,
                                        u"id:i goodsclass:t50 kcnumber:f"_s};
    return kind == stock.kind ? stock : sales;
}

// The select list of a view: the goods, the store's name and the quantity, summed or not.
QString SelectText(const DistributionKind &kind, bool byClass, bool summed)
{
    QString quantity = summed ? u"sum(%1)"_s.arg(kind.quantity) : kind.quantity;
    if (quantity != kind.quantityField)
        quantity += u" as "_s + kind.quantityField;
    const QString goods =
        byClass ? QString() : u"goods.id as goodsid,goods.number as goodsnumber,goods.name as goodsname,"_s;
    QueryText text;
    text.append(u"select "_s);
    text.append(goods + u"store.name as storename,"_s + quantity);
    return text.text();
}

// The view's result rows and how a run keeps its store columns.
StoreColumnRows ColumnRowsOf(const DistributionKind &kind, bool byClass, const db::TableDef &layout)
{
    const bool sales = kind.boxHandling;
    StoreColumnRows view;
    view.rname = byClass ? ByClassRowsName(kind.kind) : kind.kind;
    for (const db::ColumnDef &column : layout.columns)
        view.fixedColumns << column.name;
    view.firstOrd = byClass ? 3 : 4;
    view.shown = sales && !byClass;
    view.namedRows = sales || !byClass;
    view.namesEmptyRows = sales && byClass;
    return view;
}

// The stores in order of their ids.
struct StoreList {
    QStringList names;
    QList<qint64> ids;
};

StoreList Stores(QueryContext &context)
{
    ClientDataSet &stores = context.dataSet(2);
    stores.open(u"select id,name from store order by id"_s);
    StoreList list;
    for (const db::Row &row : stores.rows()) {
        list.names << row.text(u"name");
        list.ids << row.integer(u"id");
    }
    return list;
}

// The ids of the stores of each store column.
QList<QList<qint64>> StoreIdsByColumn(const StoreList &list, const StoreColumns &stores)
{
    QList<QList<qint64>> ids(stores.size());
    for (qsizetype i = 0; i < list.names.size(); ++i)
        if (const qsizetype column = stores.indexOf(list.names[i]); column >= 0)
            ids[column] << list.ids[i];
    return ids;
}

// " from " and the kind's tables, its conditions and the class filter;
// none when a condition was refused.
std::optional<QString> StatementTail(QueryContext &context, QueryView &window, const DistributionKind &kind)
{
    QStringList tables;
    for (const ReadsetRow &row : StoredReadsetRows(context.health(), kind.kind, kTableRows, false))
        tables << row.etname;
    QueryText from;
    from.append(u" from "_s);
    from.append(tables.join(u','));
    const std::optional<QString> conditions = AppendReportConditions(context, window, from.text(), kind.boxHandling);
    if (!conditions)
        return std::nullopt;
    QueryText text(*conditions);
    if (!window.state().ClassFilter.isEmpty())
        text.appendCondition(window.state().ClassFilter);
    return text.text();
}

// The kind's "分组" and "排序" rows after `text`.
QString WithGroupAndSort(QueryContext &context, const DistributionKind &kind, const QString &text)
{
    QueryText query(text);
    for (const QString &setname : {kGroupRows, kSortRows})
        if (const QString piece = FirstQueryText(context.health(), kind.kind, setname); !piece.isEmpty())
            query.append(u' ' + piece);
    return query.text();
}

// The goods view's select with the quantity summed per store column.
QString StoreSumsSelect(const DistributionKind &kind, const QList<QList<qint64>> &storeIds)
{
    QueryText select;
    select.append(u"select goods.id as goodsid,goods.number as goodsnumber,goods.name as goodsname,"_s +
                  StoreColumnSums(kind.quantity, storeIds).join(u','));
    return select.text();
}

// The goods view's statement summed per goods with a sum per store column:
// the kind's grouping per goods and store made one per goods; none where
// the kind groups otherwise or sorts by store, whose rows the client lays out.
std::optional<QString> StoreSumsStatement(QueryContext &context, const DistributionKind &kind, const QString &tail,
                                          const QList<QList<qint64>> &storeIds)
{
    const QString select = StoreSumsSelect(kind, storeIds) + tail;
    if (!kind.sumsPerGoods)
        return WithGroupAndSort(context, kind, select + u" group by goods.id,goods.number,goods.name"_s);
    db::Connection &health = context.health();
    static const QRegularExpression perGoodsAndStore(u"^(group\\s+by\\s.+\\S)\\s*,\\s*store\\.name$"_s,
                                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch group =
        perGoodsAndStore.match(FirstQueryText(health, kind.kind, kGroupRows).trimmed());
    const QString sort = FirstQueryText(health, kind.kind, kSortRows);
    if (!group.hasMatch() || sort.contains(u"store."_s, Qt::CaseInsensitive))
        return std::nullopt;
    QueryText query(select);
    query.append(u' ' + group.captured(1));
    if (!sort.isEmpty())
        query.append(u' ' + sort);
    return query.text();
}

// A goods row each. The window keeps the kind's own statement as its
// current one (the sales' per goods and store), whichever the server runs.
void AddGoodsRows(QueryContext &context, QueryView &window, const DistributionKind &kind, const QString &tail,
                  const StoreColumns &stores, const QList<QList<qint64>> &storeIds, ReadTempRows &rows)
{
    const std::optional<QString> summed = StoreSumsStatement(context, kind, tail, storeIds);
    window.state().CurrentSql =
        kind.sumsPerGoods ? WithGroupAndSort(context, kind, SelectText(kind, false, true) + tail) : *summed;
    ClientDataSet &result = context.dataSet(1);
    result.open(summed.value_or(window.state().CurrentSql));
    if (summed)
        rows.appendColumns(GoodsColumnsFromStoreSums(result.rows(), storeIds.size()));
    else
        GoodsRowsByStore(result.rows(), kind.quantityField, stores,
                         [&rows](const QVariantList &row) { rows.append(row); });
}

// One row per child class of the current class (each with its sub-classes),
// then, below the top, one of the goods filed directly under the current class.
void AddClassRows(QueryContext &context, QueryView &window, const DistributionKind &kind, const QString &tail,
                  const StoreColumns &stores, ReadTempRows &rows)
{
    QueryState &state = window.state();
    state.CurrentSql = SelectText(kind, true, false) + tail;
    const QString summed = SelectText(kind, true, true) + tail;
    ClientDataSet &result = context.dataSet(1);
    const auto addClass = [&](const QString &label, const QString &path, bool subclasses) {
        QueryText text(ClassQueryText(kind.kind, summed, path, subclasses));
        text.append(u" group by store.name"_s);
        result.open(text.text());
        rows.append(ClassRowByStore(label, result.rows(), kind.quantityField, stores));
    };
    const QList<ClassNode> &nodes = state.ClassTree.nodes;
    for (qsizetype child : ChildClasses(nodes, state.CurrentClass))
        addClass(nodes[child].name, ClassPath(nodes, child), true);
    if (state.CurrentClass >= 0) {
        const QString path = ClassPath(nodes, state.CurrentClass);
        addClass(path, path, false);
    }
}

// The select list of the shown result rows on "readtemp", store columns quoted.
QString ReadBackList(QueryContext &context, const StoreColumnRows &view, const StoreColumns &stores)
{
    QStringList fields;
    for (const ReadsetRow &row : ShownReadsetRows(context.health(), view.rname, kResultRows)) {
        if (row.computed())
            continue;
        fields << (view.fixedColumns.contains(row.efname) ? row.efname
                                                          : db::QuoteIdentifier(stores.columnOf(row.efname)));
    }
    return fields.join(u',');
}

} // namespace

void RunDistributionReport(QueryContext &context, QueryView &window, const QString &mode)
{
    const DistributionKind &kind = KindOf(window.state().QueryKind);
    const bool byClass = mode == kByClassRun;
    db::TableDef layout = ScratchTable(kReadTemp, byClass ? kind.classLayout : kind.goodsLayout);
    const StoreColumnRows view = ColumnRowsOf(kind, byClass, layout);
    const StoreList storeList = Stores(context);
    const StoreColumns stores(storeList.names);
    UpdateStoreColumnRows(context.health(), view, stores);

    const std::optional<QString> tail = StatementTail(context, window, kind);
    if (!tail)
        return;
    context.engine().SetupResultColumns(view.rname);
    for (const QString &column : stores.names())
        layout.columns.append({column, db::ColumnType::Float});
    ReadTempRows rows(layout, ReadBackList(context, view, stores));
    if (byClass)
        AddClassRows(context, window, kind, *tail, stores, rows);
    else
        AddGoodsRows(context, window, kind, *tail, stores, StoreIdsByColumn(storeList, stores), rows);
    FillGridFromReadTemp(context, window, std::move(rows));
}

} // namespace kalvo::client
