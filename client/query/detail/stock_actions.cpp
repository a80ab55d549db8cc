// The stock buttons of the detail window: the limits of one store's stock row
// ("设置库存上下限(&S)"), the goods' limits as the sums over its stores
// ("设置为合计值(&H)"), and a store's count turned into surplus and loss
// drafts on the server ("自动盘盈盘亏(&V)"). Limits enter the statements as
// parsed numbers and ids as whole numbers, never as typed text.

#include "client/query/detail/detail_actions.h"

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_row_key.h"
#include "client/query/detail/detail_view.h"
#include "client/query/result_grid.h"
#include "client/core/number_check.h"
#include "client/core/remote_data.h"
#include "common/decimal_text.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kUpperLimit = u"库存上限"_s;
const QString kLowerLimit = u"库存下限"_s;

void WriteLimits(DetailContext &context, const QString &table, qint64 id, double upper, double lower)
{
    context.server().execute(DataSetProvider2,
                             u"update %1 set uplimit=%2,downlimit=%3 where id=%4"_s.arg(
                                 table, FormatWireNumber(upper), FormatWireNumber(lower), QString::number(id)));
}

// The sum of the cells of the column captioned `caption` that hold a number.
double ColumnSum(const ResultGrid &grid, const QString &caption)
{
    const int column = grid.firstColumnOf(caption);
    double sum = 0;
    for (int row = 1; row < grid.gridRows() && column >= 0; ++row)
        sum += DecimalNumber(grid.cell(column, row)).value_or(0);
    return sum;
}

} // namespace

// The dialog checks its two numbers; an answer that is still no number is refused here.
void SetStoreLimitsClick(DetailContext &context, DetailView &view)
{
    const std::optional<qint64> key = RowKey(view);
    if (!key)
        return;
    ResultGrid &grid = view.grid();
    const int row = view.currentRow();
    const int upperColumn = grid.firstColumnOf(kUpperLimit), lowerColumn = grid.firstColumnOf(kLowerLimit);
    const QStringList answers =
        context.ShowDialog(u"设置库存上下限"_s, {grid.cell(upperColumn, row), grid.cell(lowerColumn, row)});
    if (answers.isEmpty())
        return;
    const std::optional<double> upper = DecimalNumber(answers.value(0)), lower = DecimalNumber(answers.value(1));
    if (!upper || !lower) {
        ui::ShowMessage(u"请输入数字。"_s);
        return;
    }
    WriteLimits(context, u"storegoods"_s, *key, *upper, *lower);
    grid.setCell(upperColumn, row, PlainDecimalText(*upper));
    grid.setCell(lowerColumn, row, PlainDecimalText(*lower));
    if (row < grid.gridRows() - 1)
        view.setCurrentRow(row + 1); // ready for the next store
}

// Empty cells count nothing; without rows the goods' limits become 0 and 0.
void SetTotalLimitsClick(DetailContext &context, DetailView &view)
{
    const std::optional<qint64> goods = WholeNumber(view.state().GoodsId);
    if (!goods ||
        !ui::AskYesNo(u"请确认是否把各分仓库商品的上下限合计值作为商品全部仓库的上下限值？"_s, ui::kCaptionConfirm))
        return;
    const ResultGrid &grid = view.grid();
    WriteLimits(context, u"goods"_s, *goods, ColumnSum(grid, kUpperLimit), ColumnSum(grid, kLowerLimit));
    ui::ShowMessage(u"设置完毕。"_s);
}

// The server settles the count the last run read, rolling back on failure
// ("false"); the grid is not run again.
void AutoStocktakeClick(DetailContext &context, DetailView &view)
{
    if (!ui::AskYesNo(u"系统将根据本仓库的盘点情况自动生成报损单，报溢单。请确认是否真的进行自动盘盈盘亏？"_s,
                      ui::kCaptionConfirm))
        return;
    const QString reply = context.server().call(u"pypk_qdetail"_s, {view.state().LastSql});
    ui::ShowMessage(reply == u"false" ? u"操作失败。"_s : reply);
}

} // namespace kalvo::client
