/*
 * Builds the SQL of a document list from a mode and a stored layout. FindListMode turns the mode
 * text into a definition, ReadListLayout loads the columns and tables under its layout name, and
 * ListSql joins them with the filter of that mode. The filter fragments carry their own leading
 * space, "where" or "and", so their order in each function matters. The history also has a stored
 * sort order, which StoreHistoryOrder replaces and the next ReadListLayout picks up.
 */
#include "client/documents/document_list_query.h"

#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/split_text.h"
#include "platform/db/connection.h"

#include <array>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kHistoryLayout = u"经营历程查询"_s;
// A left join keeps documents whose agent has no employee row. It is appended directly to the
// table list, and as a join binds tighter than a comma in standard SQL, maincheck has to be the
// last table of the layout.
const QString kEmployeeJoin = u" left outer join employee on (maincheck.agentid=employee.id)"_s;
const QString kNoOrdersOrTemplates =
    u" and maincheck.djtype not like '%订单%' and maincheck.djtype not like '%模板%'"_s;

QString SelectList(const QList<ListColumn> &columns)
{
    QStringList fields;
    for (const ListColumn &column : columns) {
        const QStringList triple = SplitText(column.efname, u","_s);
        // Only a text of exactly three parts is cut to its first: "a,b,c" selects a, while "a,b"
        // is taken whole. One entry per column, in layout order, keeps the fields in step with the
        // grid.
        fields << (triple.size() == 3 ? triple.first() : column.efname);
    }
    return fields.join(u',');
}

// The condition that a document is of `kind`.
QString KindIs(const QString &kind)
{
    return u"maincheck.djtype="_s + SqlText(kind);
}

QString KindFilter(const ListRange &range)
{
    // Starts with "and", so it can only follow an existing where clause; an empty kind adds no
    // condition.
    return range.docKind.isEmpty() ? QString() : u" and "_s + KindIs(range.docKind);
}

QString DateFilter(const ListRange &range)
{
    // Both ends are included, and an empty date is still compared, not skipped.
    return u" and maincheck.rq>="_s + SqlText(range.dateFrom) + u" and maincheck.rq<="_s + SqlText(range.dateTo);
}

QString DraftsFilter(const ListRange &range)
{
    return kEmployeeJoin + u" where maincheck.ifcheck='false'"_s + kNoOrdersOrTemplates + KindFilter(range) +
           u" order by maincheck.rq,employee.name,maincheck.number"_s;
}

QString HistoryFilter(const ListLayout &layout, const ListRange &range)
{
    QString sql = kEmployeeJoin + u" where maincheck.ifcheck='true'"_s + DateFilter(range) + kNoOrdersOrTemplates;
    // The condition is added only to hide reversed documents; with showReversed both sorts are
    // listed.
    if (!range.showReversed)
        sql += u" and maincheck.ifrollback='false'"_s;
    sql += KindFilter(range);
    if (!layout.historyOrder.isEmpty())
        sql += u' ' + layout.historyOrder;
    return sql;
}

// An order whose partner is gone is not listed.
QString OrdersFilter(const QString &state)
{
    // The join is made in the where clause, so the layout's tables have to include customer.
    return u" where maincheck.customerid=customer.id and maincheck.ifcheck="_s + SqlText(state);
}

QString OpenOrdersFilter(const QString &kind)
{
    return OrdersFilter(u"false"_s) + u" and "_s + KindIs(kind) +
           u" and maincheck.djtype not like '%模板%' order by maincheck.rq,maincheck.id"_s;
}

QString DoneOrdersFilter(const ListRange &range, const QString &kinds)
{
    // The kinds are put behind "and" as they come, so a condition with "or" must bring its own
    // parentheses.
    return OrdersFilter(u"true"_s) + DateFilter(range) + u" and "_s + kinds + u" order by maincheck.rq,maincheck.id"_s;
}

QString ModeFilter(const ListDefinition &mode, const ListLayout &layout, const ListRange &range)
{
    if (mode.mode == kDraftsMode)
        return DraftsFilter(range);
    if (mode.mode == kTemplatesMode)
        return u" where maincheck.djtype like '%模板%' order by maincheck.djtype"_s;
    if (mode.mode == kHistoryMode)
        return HistoryFilter(layout, range);
    if (mode.mode == kDonePurchaseOrdersMode)
        return DoneOrdersFilter(range, KindIs(kind::kPurchaseOrder));
    if (mode.mode == kDoneSalesOrdersMode)
        return DoneOrdersFilter(range,
                                u'(' + KindIs(kind::kSalesOrder) + u" or "_s + KindIs(kind::kRetailOrder) + u')');
    if (mode.mode == kOpenPurchaseOrdersMode)
        return OpenOrdersFilter(kind::kPurchaseOrder);
    if (mode.mode == kOpenSalesOrdersMode)
        return OpenOrdersFilter(kind::kSalesOrder);
    // What remains is the open retail orders; a mode added to FindListMode without a branch above
    // would load this list too.
    return OpenOrdersFilter(kind::kRetailOrder);
}

} // namespace

const ListDefinition *FindListMode(const QString &listMode)
{
    // The array is static, so the pointers handed out stay valid until the program ends. Open and
    // executed orders share one layout name per side, so a change to such a layout shows in both
    // lists.
    static const std::array<ListDefinition, 8> modes{{
        {kDraftsMode, u"业务草稿"_s, ListPage::Drafts, u"业务草稿查询"_s, u"业务草稿打印"_s},
        {kHistoryMode, u"经营历程"_s, ListPage::History, kHistoryLayout, u"经营历程打印"_s},
        {kTemplatesMode, u"业务模板"_s, ListPage::Templates, u"业务模板"_s, {}},
        {kOpenPurchaseOrdersMode, u"进货订货收货"_s, ListPage::PurchaseOrders, u"进货订单"_s, u"未执行进货订单打印"_s},
        {kOpenSalesOrdersMode, u"批发订单发货"_s, ListPage::SalesOrders, u"销售订单"_s, u"未执行销售订单打印"_s},
        {kOpenRetailOrdersMode, u"零售订单发货"_s, ListPage::SalesOrders, u"销售订单"_s, u"未执行销售订单打印"_s},
        {kDonePurchaseOrdersMode, u"已执行进货订单"_s, ListPage::DoneOrders, u"进货订单"_s, u"已执行进货订单打印"_s},
        {kDoneSalesOrdersMode, u"已执行销售订单"_s, ListPage::DoneOrders, u"销售订单"_s, u"已执行销售订单打印"_s},
    }};
    for (const ListDefinition &mode : modes)
        if (mode.mode == listMode)
            return &mode;
    return nullptr;
}

ListLayout ReadListLayout(db::Connection &health, const QString &layoutName)
{
    ListLayout layout;
    // The order by ord decides both the select list and the grid columns. Rows not in use are left
    // out here, so they are in neither.
    for (const db::Row &row : health.query(u"SELECT efname, cfname, ord, width FROM readset WHERE rname = ? "
                                           u"AND setname = '查询结果' AND ifr = 'true' ORDER BY ord, id"_s,
                                           {layoutName}))
        layout.columns.append(
            {row.text(u"efname"), row.text(u"cfname"), int(row.integer(u"ord")), int(row.integer(u"width"))});
    for (const db::Row &row : health.query(
             u"SELECT etname FROM readset WHERE rname = ? AND setname = '查询表名' ORDER BY id"_s, {layoutName}))
        layout.tables << row.text(u"etname");
    if (layoutName == kHistoryLayout) {
        const db::RowSet order = health.query(
            u"SELECT qstring FROM readset WHERE rname = ? AND setname = '排序' ORDER BY id"_s, {kHistoryLayout});
        // Only the row with the lowest id counts, the same one that StoreHistoryOrder writes.
        if (!order.isEmpty())
            layout.historyOrder = order.first().text(u"qstring");
    }
    return layout;
}

void StoreHistoryOrder(db::Connection &health, const QString &orderClause)
{
    const db::RowSet rows =
        health.query(u"SELECT id FROM readset WHERE rname = ? AND setname = '排序' ORDER BY id"_s, {kHistoryLayout});
    // Updating by id changes that first row alone, even when several sort rows exist.
    if (!rows.isEmpty())
        health.execute(u"UPDATE readset SET qstring = ? WHERE id = ?"_s, {orderClause, rows.first().integer(u"id")});
}

QString HistoryOrderClause(const QString &answer)
{
    if (answer == u"按单据录入顺序排序")
        return u"order by maincheck.id"_s;
    if (answer == u"按单据日期排序")
        return u"order by maincheck.rq"_s;
    if (answer == u"按单据编号排序")
        return u"order by maincheck.number"_s;
    // An empty clause, once stored, makes HistoryFilter leave out the sorting.
    return {};
}

QString ListSql(const ListDefinition &mode, const ListLayout &layout, const ListRange &range)
{
    return u"select "_s + SelectList(layout.columns) + u" from "_s + layout.tables.join(u',') +
           ModeFilter(mode, layout, range);
}

} // namespace kalvo::client
