// "单品分析(&F)": the goods item of the row, analysed month by month in the
// detail window "商品销售单品分析查询", whose month columns follow `monthtable`.

#include "client/query/drill/single_goods_analysis.h"

#include "client/query/drill/row_drills.h"
#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/detail_kinds.h"
#include "client/core/door_opening.h"
#include "client/core/query_doors.h"
#include "client/core/readtemp.h"
#include "platform/db/column.h"
#include "platform/db/connection.h"

#include <algorithm>
#include <functional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using Figure = double SalesSums::*;

struct NamedFigure {
    QString name;
    Figure figure;
};

SalesSums YearOf(const SalesSeries &series)
{
    SalesSums year;
    for (const SalesSums &month : series) {
        year.number += month.number;
        year.money += month.money;
        year.margin += month.margin;
    }
    return year;
}

double Percent(double part, double whole)
{
    return whole == 0 ? 0 : part / whole * 100;
}

class Rows
{
public:
    explicit Rows(qsizetype months) : months_(months) {}

    // A row of `title` with its year cell (none: empty) and one cell per month.
    void add(const QString &title, std::optional<double> year, const std::function<double(qsizetype)> &month)
    {
        QVariantList row{db::NullOf(db::ColumnType::Integer), title,
                         year ? QVariant(*year) : db::NullOf(db::ColumnType::Float)};
        for (qsizetype m = 0; m < months_; ++m)
            row.append(month(m));
        rows_.append(row);
    }
    QList<QVariantList> rows() const { return rows_; }

private:
    qsizetype months_;
    QList<QVariantList> rows_;
};

SalesSums WithoutMargin(SalesSums sums)
{
    sums.margin = 0;
    return sums;
}

} // namespace

QList<QVariantList> SingleGoodsRows(const AnalysisInput &input)
{
    SalesSeries goods = input.goods;
    if (!input.canSeeCost)
        std::transform(goods.begin(), goods.end(), goods.begin(), WithoutMargin);
    const SalesSums year = YearOf(goods);
    Rows rows(goods.size());
    const NamedFigure totals[] = {
        {u"销售数量"_s, &SalesSums::number}, {u"销售金额"_s, &SalesSums::money}, {u"销售毛利"_s, &SalesSums::margin}};
    for (const auto &[name, figure] : totals)
        rows.add(name, year.*figure, [&](qsizetype m) { return goods[m].*figure; });
    rows.add(u"销售毛利率(%)"_s, Percent(year.margin, year.money),
             [&](qsizetype m) { return Percent(goods[m].margin, goods[m].money); });
    const NamedFigure months[] = {
        {u"销售量"_s, &SalesSums::number}, {u"销售额"_s, &SalesSums::money}, {u"销售毛利"_s, &SalesSums::margin}};
    // The months' shares have no year figure: readtemp holds none, which the
    // detail window shows as 0, as it shows every empty figure.
    for (const auto &[name, figure] : months)
        rows.add(u"当月%1占全年%1的百分比(%)"_s.arg(name), std::nullopt,
                 [&](qsizetype m) { return Percent(goods[m].*figure, year.*figure); });
    // The item's share of a series; of no class series 100 in every month
    // (0 for the margin without the cost right, as every margin figure).
    const auto shares = [&](const QString &of, const std::optional<SalesSeries> &series) {
        for (const auto &[name, figure] : totals) {
            const QString title = name + u"占"_s + of + u"的百分比(%)"_s;
            if (!series) {
                const double whole = figure == &SalesSums::margin && !input.canSeeCost ? 0 : 100;
                rows.add(title, 0.0, [&](qsizetype) { return whole; });
                continue;
            }
            const SalesSums seriesYear = YearOf(*series);
            rows.add(title, Percent(year.*figure, seriesYear.*figure),
                     [&](qsizetype m) { return Percent(goods[m].*figure, (*series)[m].*figure); });
        }
    };
    shares(u"本类商品"_s, input.goodsClass);
    shares(u"全部商品"_s, input.all);
    return rows.rows();
}

namespace {

// The series in month order, 0 for a month without sales.
SalesSeries SeriesOf(const QList<AccountMonth> &months, const QHash<qint64, SalesSums> &sales)
{
    SalesSeries series;
    for (const AccountMonth &month : months)
        series.append(sales.value(month.id));
    return series;
}

std::optional<SalesSeries> ClassSeries(QueryContext &context, const QList<AccountMonth> &months, qint64 goodsId)
{
    ClientDataSet &set = context.dataSet(2);
    set.open(u"select class from goods where id=%1"_s.arg(goodsId));
    const QString goodsClass = set.rows().isEmpty() ? QString() : set.rows().first().text(0);
    if (goodsClass.isEmpty())
        return std::nullopt;
    return SeriesOf(months, ReadMonthlySales(context, GoodsOfClass(goodsClass)));
}

// The layout's month columns in step with `months`: a month without its
// column gets one, shown at once; a column of a month no longer there goes.
// A month column appended to the layout is shown at once, as wide as a figure.
constexpr int kMonthWidth = 80;

void KeepMonthColumns(db::Connection &health, const QList<AccountMonth> &months)
{
    static const QStringList kFixed{u"fxxm"_s, u"id"_s, u"qnhj"_s};
    QStringList monthNames, columns;
    for (const AccountMonth &month : months)
        monthNames << month.yf;
    db::Transaction transaction(health);
    for (const ReadsetRow &row : ReadReadsetRows(health, dkind::kSingleGoodsAnalysis, kResultRows)) {
        if (kFixed.contains(row.efname))
            continue;
        columns << row.efname;
        if (!monthNames.contains(row.efname.mid(1)))
            health.execute(u"DELETE FROM readset WHERE id = ?"_s, {row.id});
    }
    int ord = 3;
    for (const QString &month : monthNames)
        if (!columns.contains(u't' + month))
            health.execute(u"INSERT INTO readset (rname, setname, efname, cfname, ord, ifr, width) "
                           u"VALUES (?, ?, ?, ?, ?, 'true', ?)"_s,
                           {dkind::kSingleGoodsAnalysis, kResultRows, u't' + month, month, ord++, kMonthWidth});
    transaction.commit();
}

} // namespace

void AnalyseSingleGoods(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> goodsId = WholeKey(SelectedRowOf(view).key);
    if (!goodsId || view.state().QueryKind != qkind::kGoodsSales)
        return;
    const QList<AccountMonth> months = ReadMonths(context);
    const AnalysisInput input{.goods = SeriesOf(months, ReadMonthlySales(context, OneGoods(*goodsId))),
                              .goodsClass = ClassSeries(context, months, *goodsId),
                              .all = SeriesOf(months, ReadMonthlySales(context, AllGoods())),
                              .canSeeCost = view.state().CanSeeCost};
    QStringList monthNames;
    for (const AccountMonth &month : months)
        monthNames << month.yf;
    FillReadTemp(context.scratch(), *ReadTempLayout(dkind::kSingleGoodsAnalysis, monthNames), SingleGoodsRows(input));
    if (view.grid().firstColumnOf(u"商品全名") >= 0)
        WriteConditionContents(context.health(), dkind::kSingleGoodsAnalysis,
                               {{u"商品全名"_s, CellByCaption(view, u"商品全名")}});
    KeepMonthColumns(context.health(), months);
    Open<DetailList>(context, {.kind = dkind::kSingleGoodsAnalysis});
    DropReadTemp(context.scratch());
}

} // namespace kalvo::client
