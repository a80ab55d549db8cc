/*
 * Shows and edits the lines of a document in a table and reports typing, moves and finished edits
 * through callbacks, which may be left unset. Line rows count from 1 and the table's model rows
 * from 0, so each crossing adds or subtracts one. edit remembers the open cell in editedCell_;
 * closeEditor clears it, asks whether the committed text is kept and reports the end. Enter goes
 * to enterPressed from inside an editor as well as outside, and finishEditing lets the owner end
 * the edit before it moves on.
 */
#include "client/documents/detail_grid.h"

#include "common/decimal_text.h"
#include "common/wire_number.h"
#include "platform/widgets/enter_key.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <utility>

namespace kalvo::client {
namespace {

// The cell editors report their text to the grid as it is typed; the cells
// show their text as the grid shows it.
class TypingDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TypingDelegate(DetailGrid &grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // textEdited fires for the user's typing but not for setText, so filling the editor with
        // the cell's value is not reported. The persistent index still finds the cell when rows
        // shift while the editor is open.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            connect(edit, &QLineEdit::textEdited, &grid_,
                    [this, cell = QPersistentModelIndex(index)](const QString &text) {
                        if (grid_.cellTyped && cell.isValid())
                            grid_.cellTyped(cell.row() + 1, cell.column(), text);
                    });
        return editor;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the painted text is replaced; the model keeps the unrounded value.
        option->text = grid_.shownCell(index.row() + 1, index.column());
    }

private:
    DetailGrid &grid_;
};

} // namespace

// kStartRows counts the caption row, which is the table's header here, so 37 makes 36 line rows.
// The base class is initialised before columns_, so columns is still intact when its column count
// is read.
DetailGrid::DetailGrid(GridColumns columns, int rowHeight, int moneyDecimals, QWidget *parent)
    : QTableWidget(kStartRows - 1, columns.columnCount(), parent),
      columns_(std::move(columns)),
      moneyDecimals_(moneyDecimals)
{
    // The two empty captions stand for the key and row number columns, so that the layout captions
    // start at the first field column.
    QStringList captions{QString(), QString()};
    for (const LayoutRow &row : columns_.rows())
        captions << row.cfname;
    setHorizontalHeaderLabels(captions);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(rowHeight);
    setColumnHidden(kKeyColumn, true);
    setColumnWidth(kRowNumberColumn, 25);
    setItemDelegate(new TypingDelegate(*this));
    for (int column = kFirstFieldColumn; column < columnCount(); ++column)
        setColumnWidth(column, columns_.rowAt(column)->width);
    numberRows(1);
}

void DetailGrid::numberRows(int from)
{
    for (int row = from; row <= lastRow(); ++row) {
        auto *number = new QTableWidgetItem(QString::number(row));
        // Enabled alone leaves out the selectable and editable flags, so a row number cannot be
        // typed over.
        number->setFlags(Qt::ItemIsEnabled);
        setItem(row - 1, kRowNumberColumn, number);
    }
}

void DetailGrid::ensureRow(int row)
{
    if (row <= lastRow())
        return;
    // The first new row is worked out before the grid grows; afterwards lastRow() would already be
    // the new end.
    const int from = lastRow() + 1;
    setRowCount(row);
    numberRows(from);
}

QString DetailGrid::cell(int row, int column) const
{
    const QTableWidgetItem *found = item(row - 1, column);
    return found ? found->text() : QString();
}

QString DetailGrid::shownCell(int row, int column) const
{
    const QString text = cell(row, column);
    if (!columns_.holdsAmount(column))
        return text;
    const std::optional<double> amount = ParseWireNumber(text);
    return amount ? MoneyText(*amount, moneyDecimals_) : text;
}

void DetailGrid::setCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *found = item(row - 1, column))
        found->setText(text);
    else
        setItem(row - 1, column, new QTableWidgetItem(text));
}

QStringList DetailGrid::rowCells(int row) const
{
    return cellsOf(row, &DetailGrid::cell);
}

QStringList DetailGrid::shownRowCells(int row) const
{
    return cellsOf(row, &DetailGrid::shownCell);
}

QStringList DetailGrid::cellsOf(int row, QString (DetailGrid::*text)(int, int) const) const
{
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column)
        cells << (this->*text)(row, column);
    return cells;
}

LineCells DetailGrid::roleCells(int row) const
{
    LineCells cells;
    // When several columns have the same role, the leftmost one supplies the value.
    for (int column = kFirstFieldColumn; column < columnCount(); ++column)
        if (const auto role = columns_.roleAt(column); role && !cells.contains(*role))
            cells.insert(*role, cell(row, column));
    return cells;
}

void DetailGrid::setRoleCells(int row, const LineCells &cells)
{
    // Roles without a column are skipped, and so are equal texts. An empty value therefore creates
    // no item in a cell that has none.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (const int column = columns_.columnOf(it.key()); column != 0 && cell(row, column) != it.value())
            setCell(row, column, it.value());
}

bool DetailGrid::finishEditing()
{
    if (state() != EditingState)
        return true;
    // The focused widget is taken as the editor when it lies inside the grid, otherwise the widget
    // of the current cell. If neither is found there is nothing to commit, which counts as kept.
    QWidget *editor = QApplication::focusWidget();
    if (!editor || !isAncestorOf(editor))
        editor = indexWidget(currentIndex());
    if (!editor || !isAncestorOf(editor))
        return true;
    commitData(editor);
    // This must be asked before closeEditor, which clears editedCell_; an invalid cell would
    // always count as kept. closeEditor asks keepsText again for itself.
    const bool kept = keeps(editedCell_);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return kept;
}

bool DetailGrid::holdsUncommittedText() const
{
    // Without an open edit editedCell_ is invalid and the answer is false, as it is for an editor
    // that is not a line edit.
    const auto *editor = qobject_cast<const QLineEdit *>(editedCell_.isValid() ? indexWidget(editedCell_) : nullptr);
    return editor && editor->text() != cell(editedCell_.row() + 1, editedCell_.column());
}

bool DetailGrid::keeps(const QModelIndex &cell) const
{
    return !keepsText || !cell.isValid() || keepsText(cell.row() + 1, cell.column());
}

// Every edit ends here, after its commit (but Esc's): a text the cell does
// not keep turns a hint that moves on (Tab's EditNextItem …) into none. The
// editor's own focus-out while it closes calls again; that call reports nothing.
void DetailGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The cell is taken out before the base class runs, since closing can call this method again.
    // The nested call then finds an invalid cell, so it neither asks keepsText nor calls
    // editEnded.
    const QPersistentModelIndex cell = std::exchange(editedCell_, QPersistentModelIndex());
    // Esc closes with RevertModelCache. The typed text is dropped then, so there is nothing for
    // keepsText to judge.
    const bool committed = hint != QAbstractItemDelegate::RevertModelCache;
    const bool kept = !committed || keeps(cell);
    QTableWidget::closeEditor(editor, kept ? hint : QAbstractItemDelegate::NoHint);
    if (cell.isValid() && editEnded)
        editEnded(cell.row() + 1, cell.column(), committed);
}

void DetailGrid::keyPressEvent(QKeyEvent *event)
{
    if (widgets::IsEnterKey(event->key()) && enterPressed) {
        enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Enter must move on, not open the cell's editor. The grid watches each
// editor it opens: Enter in one ends the edit here, once, before the
// delegate would queue a second commit and close of the same editor.
bool DetailGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == AnyKeyPressed && event && widgets::IsEnterPress(*event))
        return false;
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    if (QWidget *editor = indexWidget(index)) {
        // Qt runs the filter installed last first, so the grid sees Enter before the delegate's
        // own filter does.
        editor->installEventFilter(this);
        editedCell_ = index;
    }
    return true;
}

bool DetailGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (widgets::IsEnterPress(*event) && enterPressed) {
        enterPressed();
        // The key is consumed here. When enterPressed is unset, Enter takes the delegate's usual
        // way instead.
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void DetailGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base class commits and closes the edit of the cell left, so editEnded is called before
    // cellSelected. Reversing the order would report the move while the old text still stood in
    // the cell.
    QTableWidget::currentChanged(current, previous);
    if (current.isValid() && cellSelected)
        cellSelected(current.row() + 1, current.column());
}

} // namespace kalvo::client

#include "detail_grid.moc"
