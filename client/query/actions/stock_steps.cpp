/*
 * Small steps between the grid, the dialog and the statements. Ids and numbers come back as
 * optionals, so an action can stop before it changes anything, and writes to an absent column are
 * dropped quietly, so actions needn't test for each column.
 */
#include "client/query/actions/stock_steps.h"

#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/number_check.h"
#include "common/decimal_text.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

std::optional<qint64> CurrentRowId(QueryView &view)
{
    // The flag tells a real id from an empty or textual cell, for which the conversion alone would
    // return 0.
    bool whole = false;
    const qint64 id = view.grid().cell(0, view.currentRow()).toLongLong(&whole);
    return whole ? std::optional<qint64>(id) : std::nullopt;
}

void SelectNextRow(QueryView &view)
{
    const int row = view.currentRow();
    // Rows count from 0, so with 10 grid rows the selection moves from 8 to 9 and then stays.
    if (row < view.grid().gridRows() - 1)
        view.setCurrentRow(row + 1);
}

std::optional<QList<double>> CheckedNumbers(const QStringList &answers, int first, int count)
{
    QList<double> numbers;
    for (int i = first; i < first + count; ++i) {
        const std::optional<double> number = DecimalNumber(answers.value(i));
        if (!number) {
            // The first bad answer ends the loop and discards the numbers already read, so no
            // caller can store half of a dialog.
            ui::ShowMessage(u"请输入数字。"_s);
            return std::nullopt;
        }
        numbers << *number;
    }
    return numbers;
}

QString CellAt(const ResultGrid &grid, std::optional<int> column, int row)
{
    return column ? grid.cell(*column, row) : QString();
}

void SetCellAt(ResultGrid &grid, std::optional<int> column, int row, const QString &text)
{
    if (column)
        grid.setCell(*column, row, text);
}

void SetNumberAt(ResultGrid &grid, std::optional<int> column, int row, double value)
{
    SetCellAt(grid, column, row, PlainDecimalText(value));
}

} // namespace kalvo::client
