// 库存盘点: the counted quantity of a stock row typed in or counted one piece
// a scan, and the counts cleared for the listed rows or the whole table. The
// cells are rewritten in place; the list is not run again.

#include "client/query/actions/stock_sections.h"

#include "client/query/actions/action_grid.h"
#include "client/query/actions/stock_statements.h"
#include "client/query/actions/stock_steps.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/number_check.h"
#include "client/shell/window_registry.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kCountMode = u"盘点数量"_s;
const QString kScanMode = u"条码盘点"_s;
const QString kCountedMark = u"√"_s;

struct CountColumns {
    std::optional<int> count;
    std::optional<int> counted;
};

CountColumns CountColumnsOf(const ResultGrid &grid)
{
    return {CaptionColumn(grid, u"盘点数量"), CaptionColumn(grid, u"已盘点")};
}

void EnterCountedQuantity(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentRowId(view);
    if (!id)
        return;
    ResultGrid &grid = view.grid();
    const CountColumns columns = CountColumnsOf(grid);
    const int row = view.currentRow();
    const QStringList answers = context.ShowDialog(kCountMode, {CellAt(grid, columns.count, row)});
    if (answers.isEmpty())
        return;
    const std::optional<QList<double>> count = CheckedNumbers(answers, 0, 1);
    if (!count)
        return;
    context.server().execute(DataSetProvider2, CountUpdate(*id, count->first()));
    SetNumberAt(grid, columns.count, row, count->first());
    SetCellAt(grid, columns.counted, row, kCountedMark);
    SelectNextRow(view);
}

// The first listed row whose goods number is `code`, case ignored; 0 for none.
int RowOfCode(const ResultGrid &grid, int numberColumn, const QString &code)
{
    const qsizetype listed = ListedIds(grid).size();
    for (int row = 1; row <= listed; ++row)
        if (grid.cell(numberColumn, row).compare(code, Qt::CaseInsensitive) == 0)
            return row;
    return 0;
}

// Each scanned code found in the list counts one piece more, in the database
// (so that two counters of one goods both count) and in its cell.
void BarcodeStocktake(QueryContext &context, QueryView &view)
{
    ResultGrid &grid = view.grid();
    const std::optional<int> numberColumn = CaptionColumn(grid, u"商品编号");
    if (!numberColumn)
        return;
    const CountColumns columns = CountColumnsOf(grid);
    for (QStringList answers = context.ShowDialog(kScanMode); !answers.isEmpty();
         answers = context.ShowDialog(kScanMode)) {
        const int row = RowOfCode(grid, *numberColumn, answers.first());
        if (row == 0)
            continue;
        view.setCurrentRow(row);
        context.server().execute(DataSetProvider2, ScanUpdate(grid.cell(0, row).toLongLong()));
        const double counted = DecimalNumber(CellAt(grid, columns.count, row)).value_or(0);
        SetNumberAt(grid, columns.count, row, counted + 1);
        SetCellAt(grid, columns.counted, row, kCountedMark);
    }
}

// The listed rows in one statement, so that all are cleared or none; an
// empty list clears the whole table after its own question.
void ClearStocktake(QueryContext &context, QueryView &view)
{
    const QList<qint64> ids = ListedIds(view.grid());
    const QString question = ids.isEmpty() ? u"是否清空所有的盘点数据？"_s : u"请确认是否清空当前所选的盘点数据？"_s;
    if (!ui::AskYesNo(question, ui::kCaptionInfo))
        return;
    context.server().execute(DataSetProvider2, ClearCountsUpdate(ids));
    ResultGrid &grid = view.grid();
    const CountColumns columns = CountColumnsOf(grid);
    ResultGrid::Batch batch(grid);
    for (int row = 1; row <= ids.size(); ++row) {
        SetCellAt(grid, columns.count, row, {});
        SetCellAt(grid, columns.counted, row, {});
    }
}

} // namespace

void InstallStocktakeActions(QueryOperations &operations)
{
    operations.install(u"EnterCountedQuantity"_s,
                       {{kDialogNeed + kCountMode}, [](QueryContext &context, QueryView &view, const QString &) {
                            EnterCountedQuantity(context, view);
                        }});
    operations.install(u"BarcodeStocktake"_s,
                       {{kDialogNeed + kScanMode}, [](QueryContext &context, QueryView &view, const QString &) {
                            BarcodeStocktake(context, view);
                        }});
    operations.install(u"ClearStocktake"_s, {{}, [](QueryContext &context, QueryView &view, const QString &) {
                                                 ClearStocktake(context, view);
                                             }});
}

} // namespace kalvo::client
