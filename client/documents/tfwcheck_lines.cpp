// The entry window while the user types: the totals follow the typing, the
// line left is completed (a cell refuses what the save would refuse), the
// money edits below the grids propose their amounts, and emptying a chosen
// header field drops its reference.

#include "client/documents/entry_checks.h"
#include "client/documents/line_totals.h"
#include "client/documents/money_fields.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/failure_handler.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QString DefaultOf(const GridColumns &columns, LineRole role)
{
    const int column = columns.columnOf(role);
    return column == 0 ? QString() : columns.rowAt(column)->def;
}

} // namespace

int TFwcheck::gridIndex(const DetailGrid &grid) const
{
    return int(grids_.indexOf(&grid));
}

LineRules TFwcheck::lineRules(const DetailGrid &grid) const
{
    const GridColumns &columns = grid.columns();
    return {DefaultOf(columns, LineRole::TaxRate), DefaultOf(columns, LineRole::Discount),
            DefaultOf(columns, LineRole::Quantity), document_.kind() == kind::kRetail, document_.discountRate()};
}

void TFwcheck::completeLine(DetailGrid &grid, int row, int leftColumn)
{
    if (row < 1 || row > grid.lastRow())
        return;
    Line line{grid.roleCells(row), !grid.key(row).isEmpty(), document_.discountable(row), document_.pointRate(row)};
    CompleteLine(line, lineRules(grid), grid.columns().roleAt(leftColumn));
    grid.setRoleCells(row, line.cells);
    const LayoutRow *left = grid.columns().rowAt(leftColumn);
    if (left && left->chosen() && DropsLine(left->cfname, grid.cell(row, leftColumn)))
        grid.setCell(row, kKeyColumn, QString());
}

QList<Line> TFwcheck::totalLines(const DetailGrid &grid) const
{
    QList<Line> lines;
    for (int row = 1; row <= grid.lastRow(); ++row)
        lines.append({grid.roleCells(row), !grid.key(row).isEmpty()});
    return lines;
}

void TFwcheck::showTotals(const DetailGrid &grid, int index)
{
    showTotals(totalLines(grid), index);
}

void TFwcheck::showTotals(const QList<Line> &lines, int index)
{
    const LineTotals totals = SumLines(lines);
    const auto show = [this](const QString &label, double total) {
        if (QLabel *found = totals_.value(label))
            found->setText(TotalText(total));
    };
    show(index == 0 ? u"hjnumber"_s : u"hjnumber1"_s, totals.quantity);
    show(index == 0 ? u"hjmoney"_s : u"hjmoney1"_s, totals.money);
    if (index == 0) {
        show(u"jfhj"_s, totals.debit);
        show(u"dfhj"_s, totals.credit);
    }
}

// The totals as they will be when the cell being typed in is left; a text
// the cell would refuse counts as the text it had.
void TFwcheck::showTypedTotals(DetailGrid &grid, int row, int column, const QString &typed)
{
    QList<Line> lines = totalLines(grid);
    const std::optional<LineRole> role = grid.columns().roleAt(column);
    if (!CellRefusal(role, typed, nonNegativeRoles(grid)).isEmpty())
        return showTotals(lines, gridIndex(grid));
    Line line{grid.roleCells(row), !grid.key(row).isEmpty(), document_.discountable(row), document_.pointRate(row)};
    if (role)
        line.cells[*role] = typed;
    if (const LayoutRow *cell = grid.columns().rowAt(column); cell && cell->chosen() && DropsLine(cell->cfname, typed))
        line.hasItem = false;
    CompleteLine(line, lineRules(grid), role);
    lines[row - 1] = line;
    showTotals(lines, gridIndex(grid));
}

// The columns whose negative numbers the save refuses: a 拆装/生产单 checks
// only the quantity and price of its finished goods.
QList<LineRole> TFwcheck::nonNegativeRoles(const DetailGrid &grid) const
{
    if (document_.kind() != kind::kAssembly)
        return {LineRole::Quantity, LineRole::Price, LineRole::Discount};
    if (gridIndex(grid) == 1)
        return {LineRole::Quantity, LineRole::Price};
    return {};
}

// Completes the line of the cell left. A text the cell refuses is named with
// the save's message, the cell gets back the text it had when it was entered
// (or none, when that text is refused too) and the cursor goes back to it.
bool TFwcheck::leaveCell(DetailGrid &grid)
{
    const auto refusalOf = [&](const QString &text) {
        return CellRefusal(grid.columns().roleAt(SelectedCol), text, nonNegativeRoles(grid));
    };
    // Only what was typed into the cell is refused; a closing window and a view refuse nothing.
    const QString left = grid.cell(SelectedRow, SelectedCol);
    const bool checked = left != enteredText_ && isVisible() && document_.action() != u"查看";
    const QString refusal = checked ? refusalOf(left) : QString();
    if (!refusal.isEmpty()) {
        grid.setCell(SelectedRow, SelectedCol, refusalOf(enteredText_).isEmpty() ? enteredText_ : QString());
        ui::ShowMessage(refusal);
        const QPersistentModelIndex cell = grid.model()->index(SelectedRow - 1, SelectedCol);
        QTimer::singleShot(0, &grid, [&grid, cell] {
            if (!cell.isValid())
                return;
            grid.setFocus();
            grid.setCurrentIndex(cell);
        });
    }
    completeLine(grid, SelectedRow, SelectedCol);
    return refusal.isEmpty();
}

void TFwcheck::cellEntered(DetailGrid &grid, int column, int row)
{
    if (selectedGrid_ == &grid)
        leaveCell(grid);
    showTotals(grid, gridIndex(grid));
    const LayoutRow *entered = grid.columns().rowAt(column);
    if (entered && entered->readonly)
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    else if (document_.action() != u"查看")
        grid.setEditTriggers(QAbstractItemView::AllEditTriggers);
    selectedGrid_ = &grid;
    SelectedCol = column;
    SelectedRow = row;
    enteredText_ = grid.cell(row, column);
}

bool TFwcheck::leaveGrid(DetailGrid &grid)
{
    grid.finishEditing();
    if (selectedGrid_ != &grid)
        return true;
    const bool accepted = leaveCell(grid);
    showTotals(grid, gridIndex(grid));
    enteredText_ = grid.cell(SelectedRow, SelectedCol);
    return accepted;
}

void TFwcheck::proposeAmount(QLineEdit &edit)
{
    if (document_.action() == u"查看")
        return;
    const QString field = edit.property("field").toString();
    if (field.compare(u"cjmoney", Qt::CaseInsensitive) == 0) {
        edit.setText(totalText(u"hjmoney"_s));
        Q_EMIT edit.textEdited(edit.text());
        edit.selectAll();
    } else if (field.compare(u"zbmoney", Qt::CaseInsensitive) == 0) {
        const ChangeBasis basis{totalText(u"hjmoney"_s), document_.layout().headerField(u"cjmoney") != nullptr,
                                document_.header().number(u"cjmoney"), document_.header().number(u"skmoney")};
        if (const auto change = ChangeToGive(document_.entryName(), basis)) {
            edit.setText(*change);
            Q_EMIT edit.textEdited(edit.text());
        }
    }
}

void TFwcheck::fieldEditFinished(QLineEdit &edit, const LayoutRow &row)
{
    if (document_.action() != u"查看" && edit.text().isEmpty() && !row.readonly)
        document_.header().setText(row.keyField(), QString());
}

DetailGrid *TFwcheck::gridHolding(const QWidget *widget) const
{
    for (DetailGrid *grid : grids_)
        if (widget && (widget == grid || grid->isAncestorOf(widget)))
            return grid;
    return nullptr;
}

// A field of the window that takes the focus tells which grid the user is in.
void TFwcheck::followFocus(QWidget *now)
{
    if (now && canvas_ && canvas_->isAncestorOf(now))
        lastGrid_ = gridHolding(now);
}

// Empties the current line of the grid the user is in, or was in before a
// button took the focus; its row keeps its number and the totals follow.
void TFwcheck::deleteLine()
{
    if (!canvas_ || !ui::AskYesNo(u"当前行被删除后将不可恢复，是否真的删除？"_s))
        return;
    QWidget *focus = focusWidget();
    DetailGrid *grid = focus && canvas_->isAncestorOf(focus) ? gridHolding(focus) : lastGrid_;
    if (!grid || grid->currentRow() < 0)
        return;
    grid->finishEditing();
    const int row = grid->currentRow() + 1;
    for (int column = 0; column < grid->columnCount(); ++column)
        if (column != kRowNumberColumn)
            grid->setCell(row, column, QString());
    document_.forgetLine(row);
    if (selectedGrid_ == grid && SelectedRow == row)
        enteredText_.clear();
    showTotals(*grid, gridIndex(*grid));
}

// The header controls: Enter walks through the fields, and the money edits
// below the grids propose their amounts when they are entered.
bool TFwcheck::eventFilter(QObject *watched, QEvent *event)
{
    auto *input = qobject_cast<QWidget *>(watched);
    if (!input || !input->property("Tag").isValid())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(input); edit && edit->property("below").toBool())
            Guarded([this, edit] { proposeAmount(*edit); });
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([this, input] { fieldKeyPressed(*input, Qt::Key_Return); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kalvo::client
