/*
 * Follows the cursor through the detail grids, checks and completes each line as a cell is left,
 * and keeps the totals below the grids current. The selected grid, row and column and the text the
 * cell had on entry are the shared state; a check compares the cell with that text. Leaving must
 * therefore be handled before the selection moves on. Grid rows count from 1, while line lists and
 * the model count from 0. The arithmetic itself works on Line values copied out of a grid and
 * written back.
 */
#include "client/documents/entry_lines.h"

#include "client/documents/entry_checks.h"
#include "client/documents/entry_document.h"
#include "platform/ui/prompter.h"

#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QString DefaultOf(const GridColumns &columns, LineRole role)
{
    // Column 0 means that the layout has no column of this role, and the default is then empty.
    const int column = columns.columnOf(role);
    return column == 0 ? QString() : columns.rowAt(column)->def;
}

} // namespace

EntryLines::EntryLines(EntryDocument &document, const QWidget &window) : document_(document), window_(window) {}

void EntryLines::clear()
{
    grids_.clear();
    totals_.clear();
    sums_.clear();
    selectedGrid_ = nullptr;
    selectedRow_ = 1;
    selectedColumn_ = 1;
    lastFocused_ = nullptr;
}

DetailGrid *EntryLines::holding(const QWidget *widget) const
{
    for (DetailGrid *grid : grids_)
        if (widget && (widget == grid || grid->isAncestorOf(widget)))
            return grid;
    return nullptr;
}

QString EntryLines::totalText(const QString &label) const
{
    // Made from the sum kept in sums_, not from the label, whose money text is formatted with the
    // set's decimals. A label the window does not have gives an empty text.
    return totals_.contains(label) ? TotalText(sums_.value(label)) : QString();
}

QString EntryLines::shownTotalText(const QString &label) const
{
    const QLabel *found = totals_.value(label);
    return found ? found->text() : QString();
}

LineRules EntryLines::lineRules(const DetailGrid &grid) const
{
    const GridColumns &columns = grid.columns();
    return {DefaultOf(columns, LineRole::TaxRate), DefaultOf(columns, LineRole::Discount),
            DefaultOf(columns, LineRole::Quantity), document_.kind() == kind::kRetail, document_.discountRate()};
}

Line EntryLines::lineOf(const DetailGrid &grid, int row) const
{
    // Brings together what a line is computed from: its cells, whether it has an item, and the
    // discount flag and points rate that the document keeps by row.
    return {grid.roleCells(row), !grid.key(row).isEmpty(), document_.discountable(row), document_.pointRate(row)};
}

void EntryLines::completeLine(DetailGrid &grid, int row, int leftColumn)
{
    // The selected row may no longer exist, or not exist yet, in the grid.
    if (row < 1 || row > grid.lastRow())
        return;
    Line line = lineOf(grid, row);
    // The role of the cell just left tells the arithmetic which value the user changed.
    CompleteLine(line, lineRules(grid), grid.columns().roleAt(leftColumn));
    grid.setRoleCells(row, line.cells);
    const LayoutRow *left = grid.columns().rowAt(leftColumn);
    // Clearing the key detaches the line from its item; lineOf then reports a line without one.
    if (left && left->chosen() && DropsLine(left->cfname, grid.cell(row, leftColumn)))
        grid.setCell(row, kKeyColumn, QString());
}

QList<Line> EntryLines::totalLines(const DetailGrid &grid) const
{
    QList<Line> lines;
    // One Line per grid row, empty rows included, so row r is at index r - 1. The discount flag
    // and points rate are left at their defaults; a line to be completed has to come from lineOf.
    for (int row = 1; row <= grid.lastRow(); ++row)
        lines.append({grid.roleCells(row), !grid.key(row).isEmpty()});
    return lines;
}

void EntryLines::showTotals(const DetailGrid &grid)
{
    showTotals(totalLines(grid), indexOf(grid));
}

void EntryLines::showTotals(const QList<Line> &lines, int index)
{
    const LineTotals totals = SumLines(lines);
    const int decimals = document_.moneyDecimals();
    const auto show = [this](const QString &label, double total, const QString &text) {
        // The sum is kept even when the window has no label for it; only the text needs the label.
        sums_.insert(label, total);
        if (QLabel *found = totals_.value(label))
            found->setText(text);
    };
    // The second grid of a 拆装/生产单 has labels of its own, "hjnumber1" and "hjmoney1". Debit and
    // credit totals exist for the first grid only.
    show(index == 0 ? u"hjnumber"_s : u"hjnumber1"_s, totals.quantity, TotalText(totals.quantity));
    show(index == 0 ? u"hjmoney"_s : u"hjmoney1"_s, totals.money, MoneyTotalText(totals.money, decimals));
    if (index == 0) {
        show(u"jfhj"_s, totals.debit, MoneyTotalText(totals.debit, decimals));
        show(u"dfhj"_s, totals.credit, MoneyTotalText(totals.credit, decimals));
    }
}

// The totals as they will be when the cell being typed in is left; a text
// the cell would refuse counts as the text it had.
void EntryLines::showTypedTotals(DetailGrid &grid, int row, int column, const QString &typed)
{
    QList<Line> lines = totalLines(grid);
    const std::optional<LineRole> role = grid.columns().roleAt(column);
    if (!CellRefusal(role, typed, nonNegativeRoles(grid)).isEmpty())
        return showTotals(lines, indexOf(grid));
    // Works on a copy: the grid's cells stay untouched while the user is still typing, and only
    // the labels show the result.
    Line line = lineOf(grid, row);
    if (role)
        line.cells[*role] = typed;
    // Mirrors what completeLine does to the key when the cell is left, so the preview leaves out
    // the same lines.
    if (const LayoutRow *cell = grid.columns().rowAt(column); cell && cell->chosen() && DropsLine(cell->cfname, typed))
        line.hasItem = false;
    CompleteLine(line, lineRules(grid), role);
    // Relies on totalLines holding every row in order: grid row 3 is replaced at index 2.
    lines[row - 1] = line;
    showTotals(lines, indexOf(grid));
}

// A 拆装/生产单 checks only the quantity and price of its finished goods.
QList<LineRole> EntryLines::nonNegativeRoles(const DetailGrid &grid) const
{
    if (document_.kind() != kind::kAssembly)
        return {LineRole::Quantity, LineRole::Price, LineRole::Discount};
    // Index 1 is the grid of finished goods; the raw materials in grid 0 may hold negative
    // numbers.
    if (indexOf(grid) == 1)
        return {LineRole::Quantity, LineRole::Price};
    return {};
}

bool EntryLines::isSelected(const DetailGrid &grid, int row, int column) const
{
    return &grid == selectedGrid_ && row == selectedRow_ && column == selectedColumn_;
}

QString EntryLines::refusalOf(const DetailGrid &grid, const QString &text) const
{
    return CellRefusal(grid.columns().roleAt(selectedColumn_), text, nonNegativeRoles(grid));
}

// Only what was typed into the selected cell is refused; a closing window and a view refuse nothing.
QString EntryLines::selectedRefusal(const DetailGrid &grid) const
{
    if (&grid != selectedGrid_)
        return {};
    const QString left = grid.cell(selectedRow_, selectedColumn_);
    // An unchanged text is not refused, even if it would fail the check, so a stored document with
    // odd values can be walked through without messages.
    const bool checked = left != enteredText_ && window_.isVisible() && document_.action() != u"查看";
    return checked ? refusalOf(grid, left) : QString();
}

// A text the selected cell refuses is named with the save's message, the
// cell gets back the text it had when it was entered (or none, when that
// text is refused too) and the cursor goes back to it; false then.
bool EntryLines::refuseSelected(DetailGrid &grid)
{
    const QString refusal = selectedRefusal(grid);
    if (refusal.isEmpty())
        return true;
    grid.setCell(selectedRow_, selectedColumn_, refusalOf(grid, enteredText_).isEmpty() ? enteredText_ : QString());
    ui::ShowMessage(refusal);
    // The model's rows start at 0. The index is persistent because rows may come or go before the
    // timer fires; it then follows its cell or turns invalid.
    const QPersistentModelIndex cell = grid.model()->index(selectedRow_ - 1, selectedColumn_);
    // Waits for the event loop, so the cursor goes back after the current change of selection has
    // finished instead of being overridden by it. With the grid as context, nothing runs once the
    // grid is gone.
    QTimer::singleShot(0, &grid, [&grid, cell] {
        if (!cell.isValid())
            return;
        grid.setFocus();
        grid.setCurrentIndex(cell);
    });
    return false;
}

// Completes the line of the cell left, once its text is checked.
bool EntryLines::leaveCell(DetailGrid &grid)
{
    // The check comes first because it may put the earlier text back; the line is then completed
    // from the text that stays, whether or not the typed one was accepted.
    const bool accepted = refuseSelected(grid);
    completeLine(grid, selectedRow_, selectedColumn_);
    return accepted;
}

bool EntryLines::keepsText(const DetailGrid &grid, int row, int column) const
{
    // Answers without a message or a change to the cell; a cell that is not the selected one
    // always keeps its text.
    return !isSelected(grid, row, column) || selectedRefusal(grid).isEmpty();
}

void EntryLines::editEnded(DetailGrid &grid, int row, int column, bool committed)
{
    // A cancelled or refused edit leaves the labels with the totals previewed during typing, so
    // they are computed again from the cells. An accepted text needs nothing here; its line is
    // completed when the cell is left.
    if (!committed || (isSelected(grid, row, column) && !refuseSelected(grid)))
        showTotals(grid);
}

// Takes the column before the row, unlike the other methods here.
void EntryLines::enterCell(DetailGrid &grid, int column, int row)
{
    // Must run while the selection still names the old cell. A move within the grid is handled
    // here; leaving for another widget goes through leaveGrid.
    if (selectedGrid_ == &grid)
        leaveCell(grid);
    showTotals(grid);
    const LayoutRow *entered = grid.columns().rowAt(column);
    // Edit triggers belong to the whole grid, so they are switched for each cell entered. In a
    // view they are never turned on again.
    if (entered && entered->readonly)
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    else if (document_.action() != u"查看")
        grid.setEditTriggers(QAbstractItemView::AllEditTriggers);
    selectedGrid_ = &grid;
    selectedColumn_ = column;
    selectedRow_ = row;
    enteredText_ = grid.cell(row, column);
}

bool EntryLines::leaveGrid(DetailGrid &grid)
{
    // The open editor is closed first, so that the check below sees the typed text in the cell.
    const bool kept = grid.finishEditing();
    if (selectedGrid_ != &grid)
        return kept;
    // leaveCell stands first in the condition so that it runs even when the editor's text was not
    // kept.
    const bool accepted = leaveCell(grid) && kept;
    showTotals(grid);
    // The selection stays on this cell; taking its present text as the entered one keeps the same
    // text from being checked again on the next leave.
    enteredText_ = grid.cell(selectedRow_, selectedColumn_);
    return accepted;
}

void EntryLines::emptyLine(DetailGrid &grid, int row)
{
    // The key goes with the cells, which detaches the row from its item; only the row number
    // stays.
    for (int column = 0; column < grid.columnCount(); ++column)
        if (column != kRowNumberColumn)
            grid.setCell(row, column, QString());
    document_.forgetLine(row);
    // Otherwise the emptied cell would count as changed by the user, and a later refusal could
    // bring the old text back.
    if (selectedGrid_ == &grid && selectedRow_ == row)
        enteredText_.clear();
    showTotals(grid);
}

} // namespace kalvo::client
