// The entry window while the user types: the line left is completed and the
// totals rewritten, the money edits below the grids propose their amounts,
// and emptying a chosen header field drops its reference.

#include "client/documents/line_totals.h"
#include "client/documents/money_fields.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/failure_handler.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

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
            DefaultOf(columns, LineRole::Quantity), EntryName == u"零售单录入", DiscountRate};
}

void TFwcheck::completeLine(DetailGrid &grid, int row, int leftColumn)
{
    if (row < 1 || row > grid.lastRow())
        return;
    Line line{grid.roleCells(row), !grid.key(row).isEmpty(), RowDiscountFlags.value(row) == u"是",
              RowPointRates.value(row)};
    CompleteLine(line, lineRules(grid), grid.columns().roleAt(leftColumn));
    grid.setRoleCells(row, line.cells);
    const LayoutRow *left = grid.columns().rowAt(leftColumn);
    if (left && left->chosen() && DropsLine(left->cfname, grid.cell(row, leftColumn)))
        grid.setCell(row, kKeyColumn, QString());
}

void TFwcheck::showTotals(const DetailGrid &grid, int index)
{
    QList<Line> lines;
    for (int row = 1; row <= grid.lastRow(); ++row)
        lines.append({grid.roleCells(row), !grid.key(row).isEmpty()});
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

void TFwcheck::RecalcTotals(DetailGrid &grid, int column, int row)
{
    if (selectedGrid_ == &grid)
        completeLine(grid, SelectedRow, SelectedCol);
    showTotals(grid, gridIndex(grid));
    const LayoutRow *entered = grid.columns().rowAt(column);
    if (entered && entered->readonly)
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    else if (EntryAction != u"查看")
        grid.setEditTriggers(QAbstractItemView::AllEditTriggers);
    selectedGrid_ = &grid;
    SelectedCol = column;
    SelectedRow = row;
}

void TFwcheck::GridExit(DetailGrid &grid)
{
    grid.finishEditing();
    if (selectedGrid_ == &grid)
        RecalcTotals(grid, SelectedCol, SelectedRow);
}

void TFwcheck::MoneyEditEvent(QLineEdit &edit)
{
    if (EntryAction == u"查看")
        return;
    const QString field = edit.property("field").toString();
    if (field.compare(u"cjmoney", Qt::CaseInsensitive) == 0) {
        edit.setText(totalText(u"hjmoney"_s));
        Q_EMIT edit.textEdited(edit.text());
        edit.selectAll();
    } else if (field.compare(u"zbmoney", Qt::CaseInsensitive) == 0) {
        const ChangeBasis basis{totalText(u"hjmoney"_s), layout_.headerField(u"cjmoney") != nullptr,
                                header_.number(u"cjmoney"), header_.number(u"skmoney")};
        if (const auto change = ChangeToGive(EntryName, basis)) {
            edit.setText(*change);
            Q_EMIT edit.textEdited(edit.text());
        }
    }
}

void TFwcheck::FieldEditChange(QLineEdit &edit, const LayoutRow &row)
{
    if (EntryAction != u"查看" && edit.text().isEmpty() && !row.readonly)
        header_.setText(row.keyField(), QString());
}

// The header controls: Enter walks through the fields, and the money edits
// below the grids propose their amounts when they are entered.
void TFwcheck::SpeedButton6Click()
{
    N3Click();
}

// Empties the current line of the grid that has the focus; its row keeps its number.
void TFwcheck::N3Click()
{
    if (!canvas_ || !ui::AskYesNo(u"当前行被删除后将不可恢复，是否真的删除？"_s))
        return;
    QWidget *focus = focusWidget();
    for (DetailGrid *grid : std::as_const(grids_)) {
        if (!focus || (focus != grid && !grid->isAncestorOf(focus)) || grid->currentRow() < 0)
            continue;
        grid->finishEditing();
        const int row = grid->currentRow() + 1;
        for (int column = 0; column < grid->columnCount(); ++column)
            if (column != kRowNumberColumn)
                grid->setCell(row, column, QString());
        RowPointRates.remove(row);
        RowDiscountFlags.remove(row);
        return;
    }
}

bool TFwcheck::eventFilter(QObject *watched, QEvent *event)
{
    auto *input = qobject_cast<QWidget *>(watched);
    if (!input || !input->property("Tag").isValid())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(input); edit && edit->property("below").toBool())
            Guarded([this, edit] { MoneyEditEvent(*edit); });
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([this, input] { FieldEditKeyDown(*input, Qt::Key_Return); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kalvo::client
