/*
 * Computes the totals shown under the result grid and fills in the cells that depend on them.
 * ResultTotals reads the kind's plan and passes the grid to one panel function, which sums columns
 * by caption and turns each sum into a label with a figure. An empty Sum means that the column is
 * absent, which differs from a sum of 0 and decides label texts, panel widths and sometimes
 * whether a panel exists. Plans that write cells take their sums first, so that written figures
 * never count in their own totals.
 */
#include "client/query/totals.h"

#include "client/query/grid_figures.h"
#include "client/query/query_kinds.h"
#include "client/query/result_grid.h"
#include "common/decimal_text.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using Sum = std::optional<double>; // none: the caption's column is absent

// Summing starts at row 1; row 0 is left out. With `skipsHidden`, the cells "12.5", "" and "..."
// add up to 12.5. Without it the hidden text would be read as a number and fail.
double ColumnSum(const ResultGrid &grid, int column, bool skipsHidden)
{
    double sum = 0;
    for (int row = 1; row < grid.gridRows(); ++row) {
        // A number the grid can supply directly saves making the cell's text, which matters in
        // long results. Only cells without one go through the text below.
        if (const std::optional<double> summand = grid.summand(column, row)) {
            sum += *summand;
            continue;
        }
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
    // The test is for presence, not for a value other than zero: a column that sums to 0 shows its
    // label with "0".
    return {sum ? label + FigureText(*sum) : label, width};
}

// As Panel, or the fixed hidden text for an operator without the cost right.
TotalPanel CostPanel(bool canSeeCost, const QString &label, Sum sum, std::optional<int> width,
                     const QString &hiddenText)
{
    // Without the right the hidden text appears even when the column is absent, so the panel gives
    // no hint either way.
    return canSeeCost ? Panel(label, sum, width) : TotalPanel{hiddenText, width};
}

// Counts columns that exist, whatever they sum to; callers use it to divide the bar's width.
int Present(std::initializer_list<Sum> sums)
{
    return int(std::count_if(sums.begin(), sums.end(), [](const Sum &sum) { return sum.has_value(); }));
}

// A row's share of a total: ×10000 cut to a whole number on its text, /100.
QString Share(double value, double total)
{
    // Cutting instead of rounding means 2 of 3 gives 6666.66…, then 6666, then "66.66%", so shares
    // may add up to less than 100%. `total` must not be 0, which WriteShares ensures.
    const double hundredths = CutDecimalText(PlainDecimalText(value / total * 10000), 0).toDouble();
    return FigureText(hundredths / 100) + u'%';
}

// The cells of columns `firstColumn` to `lastColumn` and rows `firstRow` to `lastRow` summed.
double BlockSum(const ResultGrid &grid, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    // Both ends of each range are included, and a range whose end lies before its start adds
    // nothing. Hidden figures are not skipped here.
    double sum = 0;
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row)
            if (const QString text = grid.cell(column, row); !text.isEmpty())
                sum += CellNumber(text);
    return sum;
}

QList<TotalPanel> SummedPanels(const SummedColumns &totals, const ResultGrid &grid, int barWidth)
{
    // `parts` is the divisor of the bar, and 0 leaves the width open instead of dividing by zero.
    const std::optional<int> width = totals.parts > 0 ? std::optional<int>(barWidth / totals.parts) : std::nullopt;
    // Without captions the whole grid from row 1 and column 1 is summed under the first label, so
    // at least one label is required.
    if (totals.captions.isEmpty())
        return {Panel(totals.labels.first(), BlockSum(grid, 1, grid.gridColumns() - 1, 1, grid.gridRows() - 1), width)};
    QList<Sum> sums;
    for (const QString &caption : totals.captions)
        sums << CaptionSum(grid, caption);
    QList<TotalPanel> panels;
    // Labels and captions pair up by index, so there must be a label for each caption.
    for (qsizetype i = 0; i < sums.size(); ++i)
        panels << Panel(totals.labels[i], sums[i], width);
    return panels;
}

QList<TotalPanel> DailySalesPanels(const ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum quantity = CaptionSum(grid, u"销售数量"_s);
    const Sum amount = CaptionSum(grid, u"销售金额"_s);
    // Hidden figures may stand in the margin column, so they are skipped; quantity and amount are
    // summed strictly.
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
    // With none of the three columns present the width stays open, which avoids a division by
    // zero.
    const std::optional<int> width = present > 0 ? std::optional<int>(barWidth / present) : std::nullopt;
    return {Panel(u" 合计销售额："_s, amount, width),
            CostPanel(canSeeCost, u" 合计成本："_s, cost, width, u" 合计成本：..."_s),
            CostPanel(canSeeCost, u" 合计毛利："_s, margin, width, u" 合计毛利：..."_s)};
}

QList<TotalPanel> JournalPanels(const ResultGrid &grid, bool sales, int barWidth)
{
    // An absent column has a negative index, so the maximum picks whichever of the two exists, or
    // the one further right if both do.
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
void WriteShares(ResultGrid &grid, int shareColumn, int valueColumn, Sum total)
{
    if (shareColumn < 0 || valueColumn < 0 || !total)
        return;
    // Judged by the displayed text, so a tiny rest from floating-point sums counts as zero too and
    // never becomes a divisor.
    const bool shownAsZero = FigureText(*total) == u"0";
    grid.setResultCells(shareColumn, [&grid, valueColumn, shownAsZero, total = *total](int row) {
        const QString value = grid.cell(valueColumn, row);
        // A row without a value yields no text at all, whereas a zero total yields an empty text;
        // the two are different answers to setResultCells.
        if (value.isEmpty())
            return std::optional<QString>();
        return std::optional<QString>(shownAsZero ? QString() : Share(CellNumber(value), total));
    });
}

QList<TotalPanel> SalesFamilyPanels(ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum quantity = CaptionSum(grid, u"销售数量"_s);
    const Sum amount = CaptionSum(grid, u"销售金额"_s);
    const Sum tax = CaptionSum(grid, u"税额"_s);
    const Sum net = CaptionSum(grid, u"不含税金额"_s);
    const Sum margin = CaptionSum(grid, u"销售毛利"_s, true);
    // Quantity and amount always have panels, so the divisor is at least 2. With a bar of 1000 and
    // all three optional columns, `part` is 200 and the widths are 180, 200, 190, 230 and 200,
    // which fill the bar exactly.
    const int part = barWidth / (2 + Present({tax, net, margin}));
    QList<TotalPanel> panels{Panel(u" 合计数量："_s, quantity, part - 20), Panel(u" 合计金额："_s, amount, part)};
    if (tax)
        panels << Panel(u" 总税额："_s, tax, part - 10);
    if (net)
        panels << Panel(u" 总不含税金额："_s, net, part + 30);
    if (margin)
        panels << CostPanel(canSeeCost, u" 合计毛利："_s, margin, part, u"     合计毛利：..."_s);

    WriteShares(grid, grid.lastColumnOf(u"销售比重"), grid.lastColumnOf(u"销售金额"), amount);
    const int marginShare = grid.lastColumnOf(u"毛利比重");
    // The share would reveal the margin's proportions, so without the cost right it is hidden as
    // well. The sales share above does not depend on that right.
    if (!canSeeCost)
        grid.setResultCells(marginShare, [](int) { return std::optional<QString>(kHiddenFigure); });
    else
        WriteShares(grid, marginShare, grid.lastColumnOf(u"销售毛利"), margin);
    return panels;
}

QList<TotalPanel> SalesStatisticsPanels(const ResultGrid &grid, bool canSeeCost, int barWidth)
{
    const Sum income = CaptionSum(grid, u"销售收入"_s);
    const Sum margin = CaptionSum(grid, u"销售毛利"_s, true);
    const Sum other = CaptionSum(grid, u"其它收入"_s);
    const Sum expenses = CaptionSum(grid, u"费用合计"_s);
    const Sum profit = CaptionSum(grid, u"本期创利"_s, true);
    // The first panel takes 40 of the 45 pixels set aside. A bar of 845 with two optional columns
    // leaves 800 / 4 = 200 for each other panel.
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
    // An empty cell counts as 0: ordered "10" with nothing delivered gives "10", with "4"
    // delivered "6". Delivering more than was ordered gives a negative figure.
    grid.setResultCells(undelivered, [&grid, ordered, delivered](int row) {
        const auto number = [&grid, row](int column) {
            const QString text = grid.cell(column, row);
            return text.isEmpty() ? 0.0 : CellNumber(text);
        };
        return std::optional<QString>(FigureText(number(ordered) - number(delivered)));
    });
}

// A row or column total of the frame cross-tab: 0 leaves the cell empty.
QString FrameTotalText(double total)
{
    // Comparing the text also blanks sums too small to be displayed.
    const QString text = FigureText(total);
    return text == u"0" ? QString() : text;
}

QList<TotalPanel> FramePanels(ResultGrid &grid)
{
    const int lastRow = grid.gridRows() - 1;
    const int lastColumn = grid.gridColumns() - 1;
    // This block includes the last row and column, so it must be summed before the totals are
    // written there, and those cells must not hold totals yet.
    const double total = BlockSum(grid, 1, lastColumn, 1, lastRow);
    grid.setCell(lastColumn, lastRow, FigureText(total));
    // Row and column totals stop one short of the edge, which keeps the totals already written out
    // of the sums. The corner keeps its "0" when nothing was counted, unlike the other totals.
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
    const QueryKind &queryKind = QueryKindNamed(kind);
    // The two order plans only write cells and then leave the switch, so they end without panels
    // just as a kind without totals does.
    switch (queryKind.totals) {
    case TotalsPlan::None: break;
    case TotalsPlan::Summed: return SummedPanels(queryKind.summed, grid, barWidth);
    case TotalsPlan::DailySales: return DailySalesPanels(grid, canSeeCost, barWidth);
    case TotalsPlan::Stock: return StockPanels(grid, canSeeCost, barWidth);
    case TotalsPlan::SalesCost: return SalesCostPanels(grid, canSeeCost, barWidth);
    case TotalsPlan::SalesJournal: return JournalPanels(grid, true, barWidth);
    case TotalsPlan::PurchaseJournal: return JournalPanels(grid, false, barWidth);
    case TotalsPlan::SalesFamily: return SalesFamilyPanels(grid, canSeeCost, barWidth);
    case TotalsPlan::SalesStatistics: return SalesStatisticsPanels(grid, canSeeCost, barWidth);
    case TotalsPlan::PurchaseOrders: WriteUndelivered(grid, u"到货数量"_s, u"未到货数量"_s); break;
    case TotalsPlan::SalesOrders: WriteUndelivered(grid, u"给货数量"_s, u"未给货数量"_s); break;
    case TotalsPlan::FrameCrossTab: return FramePanels(grid);
    }
    return std::nullopt;
}

} // namespace kalvo::client
