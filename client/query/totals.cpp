#include "client/query/totals.h"

#include "client/query/eyewear_grids.h"
#include "client/query/grid_figures.h"
#include "client/query/result_grid.h"
#include "common/decimal_text.h"

#include <QHash>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using Sum = std::optional<double>; // none: the caption's column is absent

double ColumnSum(const ResultGrid &grid, int column, bool skipsHidden)
{
    double sum = 0;
    for (int row = 1; row < grid.gridRows(); ++row) {
        const QString text = grid.cell(column, row);
        if (text.isEmpty() || (skipsHidden && text == kHiddenFigure))
            continue;
        sum += CellNumber(text);
    }
    return sum;
}

// The sum of the rightmost column captioned `caption`.
Sum CaptionSum(const ResultGrid &grid, const QString &caption, bool skipsHidden = false)
{
    const int column = grid.lastColumnOf(caption);
    return column < 0 ? Sum() : ColumnSum(grid, column, skipsHidden);
}

// The label and its sum; the label alone when the column is absent.
TotalPanel Panel(const QString &label, Sum sum, std::optional<int> width)
{
    return {sum ? label + FigureText(*sum) : label, width};
}

// As Panel, or the fixed hidden text for an operator without the cost right.
TotalPanel CostPanel(bool canSeeCost, const QString &label, Sum sum, std::optional<int> width,
                     const QString &hiddenText)
{
    return canSeeCost ? Panel(label, sum, width) : TotalPanel{hiddenText, width};
}

int Present(std::initializer_list<Sum> sums)
{
    return int(std::count_if(sums.begin(), sums.end(), [](const Sum &sum) { return sum.has_value(); }));
}

// A row's share of a total: ×10000 cut to a whole number on its text, /100.
QString Share(double value, double total)
{
    const double hundredths = CutDecimalText(PlainDecimalText(value / total * 10000), 0).toDouble();
    return FigureText(hundredths / 100) + u'%';
}

// The rows that hold a result row: their row-number cell is filled.
QList<int> FilledRows(const ResultGrid &grid)
{
    QList<int> rows;
    const int numbers = grid.rowNumberColumn();
    for (int row = 1; numbers >= 0 && row < grid.gridRows(); ++row)
        if (!grid.cell(numbers, row).isEmpty())
            rows << row;
    return rows;
}

struct PlainTotals {
    QStringList captions; // none: every body cell of the lens grid
    int parts = 0;        // the panels' width is W / parts; 0 the default width
    QStringList labels;
};

const QHash<QString, PlainTotals> &PlainKinds()
{
    static const QHash<QString, PlainTotals> kinds = [] {
        QHash<QString, PlainTotals> table;
        const auto add = [&table](const QString &names, PlainTotals totals) {
            for (const QString &name : names.split(u' '))
                table.insert(name, totals);
        };
        const QString quantity = u"     合计数量："_s;
        const QString amount = u"     合计金额："_s;
        add(u"积分变化查询"_s, {{u"积分变化"_s}, 2, {u"     积分变化合计："_s}});
        add(u"应收单据查询"_s, {{u"成交金额"_s, u"收款金额"_s, u"应收金额"_s},
                                3,
                                {u"     成交金额合计："_s, u"     收款金额合计："_s, u"     应收金额合计："_s}});
        add(u"职员提成查询"_s, {{u"销售金额"_s, u"提成"_s}, 2, {u"     销售金额合计："_s, u"     提成合计："_s}});
        add(u"职员验光次数查询"_s, {{u"验光次数"_s}, 0, {u"     验光次数合计："_s}});
        add(u"职员制镜数量查询"_s, {{u"制镜数量"_s}, 0, {u"     制镜数量合计："_s}});
        add(u"进货查询"_s, {{u"进货数量"_s, u"进货金额"_s}, 2, {quantity, amount}});
        add(u"进销存变动表"_s, {{u"上期库存余量"_s, u"本期合计入库数量"_s, u"本期合计出库数量"_s, u"本期余量"_s},
                                4,
                                {u"     上期库存余量合计："_s, u"     本期入库数量合计："_s,
                                 u"     本期出库数量合计："_s, u"     本期库存余量合计："_s}});
        add(u"客户职业统计 客户来店原因统计"_s, {{u"人数"_s}, 2, {u"     人数合计："_s}});
        add(u"配镜记录查询"_s, {{u"实收金额"_s}, 2, {u"     合计消费金额："_s}});
        add(u"职员工资查询 部门工资查询"_s, {{u"应发工资"_s, u"应扣工资"_s, u"实发工资"_s},
                                             3,
                                             {u"     应发合计："_s, u"     应扣合计："_s, u"     实发合计："_s}});
        add(u"商品调价查询"_s,
            {{u"调价数量"_s, u"调价金额"_s}, 2, {u"     合计调价数量："_s, u"     合计调价金额："_s}});
        add(u"商品库存分布查询"_s, {{u"库存总量"_s}, 0, {u"     总库存量："_s}});
        add(u"现金银行回款统计"_s, {{u"收款金额"_s}, 0, {u"     合计收款金额："_s}});
        add(u"拆装/生产查询"_s,
            {{u"入库数量"_s, u"入库金额"_s, u"出库数量"_s, u"出库金额"_s},
             4,
             {u"     合计入库量："_s, u"     合计入库额："_s, u"     合计出库量："_s, u"     合计出库额："_s}});
        add(u"职员回款统计"_s, {{u"回款总数"_s}, 0, {u"     职员回款合计："_s}});
        add(u"客户回款统计"_s, {{u"回款总数"_s}, 0, {u"     客商回款合计："_s}});
        add(u"同价调拨查询"_s, {{u"调拨数量"_s}, 2, {quantity}});
        add(u"变价调拨查询"_s, {{u"调拨数量"_s, u"调拨金额"_s}, 2, {quantity, amount}});
        for (const QString &word : {u"报损"_s, u"报溢"_s, u"赠送"_s, u"获赠"_s})
            add(word + u"查询"_s, {{word + u"数量"_s, word + u"金额"_s}, 2, {quantity, amount}});
        const auto borrowing = [&add](const QString &kinds, const QString &word) {
            add(kinds, {{word + u"数量"_s, word + u"金额"_s},
                        2,
                        {u"     合计"_s + word + u"数量："_s, u"     合计"_s + word + u"金额："_s}});
        };
        borrowing(u"借进查询 借进商品查询"_s, u"借进"_s);
        borrowing(u"借进还出查询"_s, u"还出"_s);
        borrowing(u"借进转进货查询"_s, u"进货"_s);
        borrowing(u"借出查询 借出商品查询"_s, u"借出"_s);
        borrowing(u"借出还回查询"_s, u"还回"_s);
        borrowing(u"借转销售查询"_s, u"销售"_s);
        add(u"现金银行查询 费用支出查询 其它收入查询 固定资产查询"_s,
            {{u"本月发生额"_s, u"累计余额"_s}, 2, {u"     本月发生额合计："_s, u"     累计余额合计："_s}});
        add(u"应收应付查询"_s, {{u"应收款"_s, u"应付款"_s}, 2, {u"     合计应收余额："_s, u"     合计应付余额："_s}});
        add(u"职员应收应付款统计"_s, {{u"应收款"_s, u"应付款"_s}, 2, {u"     合计应收款："_s, u"     合计应付款："_s}});
        add(u"镜片库存查询 隐形眼镜库存查询"_s, {{}, 0, {u"     合计库存数量："_s}});
        add(u"镜片销售查询 隐形眼镜销售查询"_s, {{}, 0, {u"     合计销售数量："_s}});
        add(u"镜片进货查询 隐形眼镜进货查询"_s, {{}, 0, {u"     合计进货数量："_s}});
        return table;
    }();
    return kinds;
}

// The cells of columns `firstColumn` to `lastColumn` and rows `firstRow` to `lastRow` summed.
double BlockSum(const ResultGrid &grid, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    double sum = 0;
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row)
            if (const QString text = grid.cell(column, row); !text.isEmpty())
                sum += CellNumber(text);
    return sum;
}

QList<TotalPanel> PlainPanels(const PlainTotals &totals, const ResultGrid &grid, int barWidth)
{
    const std::optional<int> width = totals.parts > 0 ? std::optional<int>(barWidth / totals.parts) : std::nullopt;
    if (totals.captions.isEmpty())
        return {Panel(totals.labels.first(), BlockSum(grid, 1, grid.gridColumns() - 1, 1, grid.gridRows() - 1), width)};
    QList<Sum> sums;
    for (const QString &caption : totals.captions)
        sums << CaptionSum(grid, caption);
    QList<TotalPanel> panels;
    for (qsizetype i = 0; i < sums.size(); ++i)
        panels << Panel(totals.labels[i], sums[i], width);
    return panels;
}

QList<TotalPanel> DailySalesPanels(const ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum quantity = CaptionSum(grid, u"销售数量"_s);
    const Sum amount = CaptionSum(grid, u"销售金额"_s);
    const Sum margin = CaptionSum(grid, u"销售毛利"_s, true);
    const int width = barWidth / 3;
    return {Panel(u" 合计销售量："_s, quantity, width), Panel(u" 合计销售额："_s, amount, width),
            CostPanel(canSeeCost, u" 合计毛利："_s, margin, width, u"     合计毛利：..."_s)};
}

QList<TotalPanel> StockPanels(const ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum quantity = CaptionSum(grid, u"库存数量"_s);
    const Sum amount = CaptionSum(grid, u"库存金额"_s, true);
    const int width = barWidth / 2;
    return {Panel(u"     合计数量："_s, quantity, width),
            CostPanel(canSeeCost, u"     合计金额："_s, amount, width, u"     合计金额：..."_s)};
}

QList<TotalPanel> SalesCostPanels(const ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum amount = CaptionSum(grid, u"销售金额"_s);
    const Sum cost = CaptionSum(grid, u"销售成本"_s, true);
    const Sum margin = CaptionSum(grid, u"销售毛利"_s, true);
    const int present = Present({amount, cost, margin});
    const std::optional<int> width = present > 0 ? std::optional<int>(barWidth / present) : std::nullopt;
    return {Panel(u" 合计销售额："_s, amount, width),
            CostPanel(canSeeCost, u" 合计成本："_s, cost, width, u" 合计成本：..."_s),
            CostPanel(canSeeCost, u" 合计毛利："_s, margin, width, u" 合计毛利：..."_s)};
}

QList<TotalPanel> JournalPanels(const ResultGrid &grid, bool sales, int barWidth)
{
    const int balance = qMax(grid.lastColumnOf(u"应收金额"), grid.lastColumnOf(u"应付金额"));
    Sum balanceSum;
    if (balance >= 0)
        balanceSum = ColumnSum(grid, balance, false);
    const int width = barWidth / 4;
    return {Panel(u"     金额合计："_s, CaptionSum(grid, u"金额"_s), width),
            Panel(u"     成交金额合计："_s, CaptionSum(grid, u"成交金额"_s), width),
            Panel(sales ? u"     实收金额合计："_s : u"     实付金额合计："_s, CaptionSum(grid, u"收付金额"_s), width),
            Panel(sales ? u"     应收金额合计："_s : u"     应付金额合计："_s, balanceSum, width)};
}

// Each filled row's share of `total` in `shareColumn`, from its `valueColumn`;
// empty when the total shows as 0 (a sum that nets to zero leaves a rest
// such as 5.55e-17, and no share of it means anything).
void WriteShares(ResultGrid &grid, const QList<int> &rows, int shareColumn, int valueColumn, Sum total)
{
    if (shareColumn < 0 || valueColumn < 0 || !total)
        return;
    const bool shownAsZero = FigureText(*total) == u"0";
    for (int row : rows)
        if (const QString value = grid.cell(valueColumn, row); !value.isEmpty())
            grid.setCell(shareColumn, row, shownAsZero ? QString() : Share(CellNumber(value), *total));
}

QList<TotalPanel> SalesFamilyPanels(ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum quantity = CaptionSum(grid, u"销售数量"_s);
    const Sum amount = CaptionSum(grid, u"销售金额"_s);
    const Sum tax = CaptionSum(grid, u"税额"_s);
    const Sum net = CaptionSum(grid, u"不含税金额"_s);
    const Sum margin = CaptionSum(grid, u"销售毛利"_s, true);
    const int part = barWidth / (2 + Present({tax, net, margin}));
    QList<TotalPanel> panels{Panel(u" 合计数量："_s, quantity, part - 20), Panel(u" 合计金额："_s, amount, part)};
    if (tax)
        panels << Panel(u" 总税额："_s, tax, part - 10);
    if (net)
        panels << Panel(u" 总不含税金额："_s, net, part + 30);
    if (margin)
        panels << CostPanel(canSeeCost, u" 合计毛利："_s, margin, part, u"     合计毛利：..."_s);

    const QList<int> rows = FilledRows(grid);
    WriteShares(grid, rows, grid.lastColumnOf(u"销售比重"), grid.lastColumnOf(u"销售金额"), amount);
    const int marginShare = grid.lastColumnOf(u"毛利比重");
    if (!canSeeCost && marginShare >= 0) {
        for (int row : rows)
            grid.setCell(marginShare, row, kHiddenFigure);
    } else if (canSeeCost) {
        WriteShares(grid, rows, marginShare, grid.lastColumnOf(u"销售毛利"), margin);
    }
    return panels;
}

QList<TotalPanel> SalesStatisticsPanels(const ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum income = CaptionSum(grid, u"销售收入"_s);
    const Sum margin = CaptionSum(grid, u"销售毛利"_s, true);
    const Sum other = CaptionSum(grid, u"其它收入"_s);
    const Sum expenses = CaptionSum(grid, u"费用合计"_s);
    const Sum profit = CaptionSum(grid, u"本期创利"_s, true);
    const int width = (barWidth - 45) / (2 + Present({other, expenses, profit}));
    QList<TotalPanel> panels{{u" 合计"_s, 40},
                             Panel(u" 销售收入："_s, income, width),
                             CostPanel(canSeeCost, u" 销售毛利："_s, margin, width, u" 销售毛利：..."_s)};
    if (other)
        panels << Panel(u" 其它收入："_s, other, width);
    if (expenses)
        panels << Panel(u" 费用："_s, expenses, width);
    if (profit)
        panels << CostPanel(canSeeCost, u" 本期创利："_s, profit, width, u" 本期创利：..."_s);
    return panels;
}

// The undelivered quantity of each order line: ordered less delivered.
void WriteUndelivered(ResultGrid &grid, const QString &deliveredCaption, const QString &undeliveredCaption)
{
    const int undelivered = grid.lastColumnOf(undeliveredCaption);
    if (undelivered < 0)
        return;
    const int ordered = grid.lastColumnOf(u"订货数量");
    const int delivered = grid.lastColumnOf(deliveredCaption);
    const auto number = [&grid](int column, int row) {
        const QString text = grid.cell(column, row);
        return text.isEmpty() ? 0.0 : CellNumber(text);
    };
    for (int row : FilledRows(grid))
        grid.setCell(undelivered, row, FigureText(number(ordered, row) - number(delivered, row)));
}

// A row or column total of the frame cross-tab: 0 leaves the cell empty.
QString FrameTotalText(double total)
{
    const QString text = FigureText(total);
    return text == u"0" ? QString() : text;
}

QList<TotalPanel> FramePanels(ResultGrid &grid)
{
    const int lastRow = grid.gridRows() - 1;
    const int lastColumn = grid.gridColumns() - 1;
    const double total = BlockSum(grid, 1, lastColumn, 1, lastRow);
    grid.setCell(lastColumn, lastRow, FigureText(total));
    for (int row = 1; row < lastRow; ++row)
        grid.setCell(lastColumn, row, FrameTotalText(BlockSum(grid, 1, lastColumn - 1, row, row)));
    for (int column = 1; column < lastColumn; ++column)
        grid.setCell(column, lastRow, FrameTotalText(BlockSum(grid, column, column, 1, lastRow - 1)));
    return {Panel(u"     合计数量："_s, total, std::nullopt)};
}

} // namespace

std::optional<QList<TotalPanel>> ResultTotals(const QString &kind, bool canSeeCost, ResultGrid &grid, int barWidth)
{
    ResultGrid::Batch batch(grid);
    if (const auto plain = PlainKinds().constFind(kind); plain != PlainKinds().cend())
        return PlainPanels(*plain, grid, barWidth);
    if (kind == u"销售日报查询" || kind == u"销售月报查询")
        return DailySalesPanels(grid, canSeeCost, barWidth);
    if (kind == u"库存查询")
        return StockPanels(grid, canSeeCost, barWidth);
    if (kind == u"销售成本查询")
        return SalesCostPanels(grid, canSeeCost, barWidth);
    if (kind == u"销售流水帐查询" || kind == u"进货流水帐查询")
        return JournalPanels(grid, kind == u"销售流水帐查询", barWidth);
    static const QStringList salesFamily{u"商品销售查询"_s, u"客户销售查询"_s, u"职员销售查询"_s, u"仓库销售查询"_s,
                                         u"品牌销售查询"_s};
    if (salesFamily.contains(kind))
        return SalesFamilyPanels(grid, canSeeCost, barWidth);
    if (kind == u"职员销售统计" || kind == u"客户销售统计")
        return SalesStatisticsPanels(grid, canSeeCost, barWidth);
    if (kind == u"进货订单统计")
        WriteUndelivered(grid, u"到货数量"_s, u"未到货数量"_s);
    else if (kind == u"销售订单统计")
        WriteUndelivered(grid, u"给货数量"_s, u"未给货数量"_s);
    else if (kind == kFrameStockKind)
        return FramePanels(grid);
    return std::nullopt;
}

} // namespace kalvo::client
