#include "client/query/reports/report_sections.h"

#include "client/core/client_dataset.h"
#include "client/core/login_state.h"
#include "client/core/readtemp.h"
#include "client/core/sql_text.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/reports/report_date.h"
#include "client/query/reports/report_frame.h"
#include "common/document_kinds.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kAtLeast = u"平均可销天数大于等于"_s;
const QString kAtMost = u"平均可销天数小于等于"_s;
constexpr double kUnsold = 365;

struct DaysOfSaleConditions {
    QString from;
    QString to;
    QString store;
    std::optional<int> atLeast;
    std::optional<int> atMost;
};

// The rows without a fragment, remembered; none after a bound that is no
// whole number was refused.
std::optional<DaysOfSaleConditions> ReadDaysOfSaleConditions(QueryContext &context, QueryView &view)
{
    DaysOfSaleConditions conditions;
    for (const ReportCondition &condition : ReadReportConditions(context, view)) {
        if (!condition.row.qstring.isEmpty() || !condition.value)
            continue;
        RememberCondition(context, condition);
        const QString &caption = condition.row.cfname;
        const QString &text = *condition.value;
        if (caption == u"起始日期"_s)
            conditions.from = text;
        else if (caption == u"终止日期"_s)
            conditions.to = text;
        else if (caption == u"分店仓库"_s)
            conditions.store = text;
        else if ((caption == kAtLeast || caption == kAtMost) && !text.isEmpty()) {
            bool whole = false;
            const int bound = text.toInt(&whole);
            if (!whole) {
                ShowReportMessage(u"请输入整数。"_s);
                view.FocusCondition(condition.row.ord);
                return std::nullopt;
            }
            (caption == kAtLeast ? conditions.atLeast : conditions.atMost) = bound;
        }
    }
    return conditions;
}

QDate ConvertedDate(const QString &text)
{
    if (const std::optional<QDate> date = ReportDate(text))
        return *date;
    throw db::DbError(db::ErrorKind::Conversion, u"'%1' is not a valid date"_s.arg(text));
}

// The days of the period: an empty start counts from the first accounting
// month (the business date without one), an empty end to the business date.
qint64 PeriodDays(QueryContext &context, const DaysOfSaleConditions &conditions)
{
    const QString &workDate = context.login().WorkDate;
    QString from = conditions.from;
    if (from.isEmpty()) {
        ClientDataSet &months = context.dataSet(2);
        months.open(u"select qsdate from monthtable where id=(select min(id) from monthtable)"_s);
        from = months.rows().isEmpty() ? workDate : months.rows().first().text(0);
    }
    const QString to = conditions.to.isEmpty() ? workDate : conditions.to;
    return ConvertedDate(from).daysTo(ConvertedDate(to)) + 1;
}

QString StoreCondition(const QString &store)
{
    return store.isEmpty() ? QString() : u" and store.name="_s + SqlText(store);
}

// The quantity sold per goods id in the period (returns count against it).
QString SoldByGoodsText(const DaysOfSaleConditions &conditions)
{
    QString sql = u"select detailcheck.goodsid as goodsid,sum(detailcheck.number) as xsnumber from maincheck"
                  u" join detailcheck on maincheck.id=detailcheck.checkid"
                  u" left outer join store on (maincheck.jhstoreid=store.id or maincheck.chstoreid=store.id)"
                  u" where maincheck.djtype in ("_s +
                  KindListSql([](const DocumentKind &kind) { return kind.profit == ProfitLine::Sales; }) + u')';
    if (!conditions.from.isEmpty())
        sql += u" and maincheck.rq>="_s + SqlText(conditions.from);
    if (!conditions.to.isEmpty())
        sql += u" and maincheck.rq<="_s + SqlText(conditions.to);
    return sql + StoreCondition(conditions.store) +
           u" and maincheck.ifcheck='true' and maincheck.ifrollback='false' group by detailcheck.goodsid"_s;
}

// The stock per goods id.
QString StockByGoodsText(const QString &store)
{
    return u"select storegoods.goodsid as goodsid,sum(storegoods.kcnumber) as kcnumber from storegoods,store"
           u" where storegoods.storeid=store.id"_s +
           StoreCondition(store) + u" group by storegoods.goodsid"_s;
}

// Each goods in stock (goodsid, goodsnumber, goodsname, kcnumber) with the
// quantity sold in the period (xsnumber, NULL without sales), by goods id:
// taken from the data set, squeezed, as the texts read are kept whole.
db::RowSet StockAndSales(QueryContext &context, const DaysOfSaleConditions &conditions)
{
    ClientDataSet &goods = context.dataSet(3);
    goods.open(u"select goods.id as goodsid,goods.number as goodsnumber,goods.name as goodsname,stock.kcnumber,"
               u"sold.xsnumber from goods join ("_s +
               StockByGoodsText(conditions.store) + u") stock on stock.goodsid=goods.id left outer join ("_s +
               SoldByGoodsText(conditions) + u") sold on sold.goodsid=goods.id order by goods.id"_s);
    goods.squeeze();
    return goods.take();
}

// The stock over the daily sales, rounded up to whole days; 365 without
// sales, 0 without stock.
double DaysOfSale(double stock, double dailySales)
{
    if (stock == 0)
        return 0;
    if (dailySales <= 0)
        return kUnsold;
    const double quotient = stock / dailySales;
    const double whole = std::trunc(quotient);
    return quotient - whole > 0 ? whole + 1 : whole;
}

// A lower bound alone keeps the unsold goods as well.
bool WithinBounds(double days, const DaysOfSaleConditions &conditions)
{
    const std::optional<int> &atLeast = conditions.atLeast;
    const std::optional<int> &atMost = conditions.atMost;
    if (atLeast && atMost)
        return *atLeast <= days && days <= *atMost;
    if (atLeast)
        return days == kUnsold || days >= *atLeast;
    if (atMost)
        return days <= *atMost;
    return true;
}

// The stocks as the report reads them, NULL as 0: the column read itself
// where it holds floats alone (any NULL, of whatever type, makes a copy).
db::ColumnValues StockFloats(db::ColumnValues read)
{
    bool floatsAlone = read.isAll(QMetaType::Double, QMetaType::UnknownType);
    for (qsizetype row = 0; floatsAlone && row < read.size(); ++row)
        floatsAlone = !read.isNull(row);
    if (floatsAlone)
        return read;
    db::ColumnValues stocks;
    stocks.reserve(read.size());
    for (qsizetype row = 0; row < read.size(); ++row)
        stocks.appendFloat(db::NumberOf(read.value(row)));
    return stocks;
}

// The goods' id, number, name and stock of the rows `kept`: the columns read
// themselves when it keeps them all (readtemp's rows convert ids of another
// integer type).
QList<db::ColumnValues> KeptGoods(db::RowSet goods, const std::vector<bool> &kept)
{
    if (std::ranges::find(kept, false) == kept.end()) {
        std::vector<db::ColumnValues> read = goods.takeColumns();
        return {std::move(read[0]), db::TextsOf(read[1]), db::TextsOf(read[2]), StockFloats(std::move(read[3]))};
    }
    db::ColumnValues ids, numbers, names, stocks;
    for (const db::Row &row : goods) {
        if (!kept[size_t(row.index())])
            continue;
        ids.appendInteger(row.integer(0));
        numbers.append(row.text(1));
        names.append(row.text(2));
        stocks.appendFloat(row.number(3));
    }
    return {ids, numbers, names, stocks};
}

// The rows of "readtemp" by column: each goods within the bounds with its
// id, number, name, stock, daily sales and days of sale.
QList<db::ColumnValues> DaysOfSaleColumns(db::RowSet goods, qint64 days, const DaysOfSaleConditions &conditions)
{
    std::vector<bool> kept(size_t(goods.size()));
    db::ColumnValues dailySales, estimates;
    dailySales.reserve(goods.size());
    estimates.reserve(goods.size());
    for (const db::Row &row : goods) {
        const double daily = row.number(4) / double(days);
        const double estimate = DaysOfSale(row.number(3), daily);
        kept[size_t(row.index())] = WithinBounds(estimate, conditions);
        if (!kept[size_t(row.index())])
            continue;
        dailySales.appendFloat(daily);
        estimates.appendFloat(estimate);
    }
    QList<db::ColumnValues> columns = KeptGoods(std::move(goods), kept);
    columns << std::move(dailySales) << std::move(estimates);
    return columns;
}

} // namespace

void RunDaysOfSaleReport(QueryContext &context, QueryView &view, const QString &)
{
    const std::optional<DaysOfSaleConditions> conditions = ReadDaysOfSaleConditions(context, view);
    if (!conditions)
        return;
    const qint64 days = PeriodDays(context, *conditions);
    if (days < 1)
        return ShowReportMessage(u"起始日期不能大于终止日期。"_s);

    static const db::TableDef layout =
        ScratchTable(kReadTemp, u"goodsid:i goodsnumber:t50 goodsname:t50 kcnumber:f pjxsnumber:f kxdays:f"_s);
    const QString &kind = view.state().QueryKind;
    // Shown by the shown columns, so that a hidden one moves no field.
    ReadTempRows rows(layout, context.engine().SetupResultColumns(kind));
    rows.appendColumns(DaysOfSaleColumns(StockAndSales(context, *conditions), days, *conditions));
    FillGridFromReadTemp(context, view, std::move(rows), FirstQueryText(context.health(), kind, kSortRows));
}

} // namespace kalvo::client
