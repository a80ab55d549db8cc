#pragma once
// A detail grid of the entry window: rows from 1 as the lines (the header
// row shows the captions), column 0 hidden with the key of the line's goods
// or subject, column 1 the row numbers, the line fields after them by the
// grid's column map. Moving to another cell first commits the cell being
// edited and then reports the move, so the line left is recomputed before
// the new cell is entered. Typing in a cell is reported as it happens, and
// so is the end of every edit: committed (Enter, Tab, a click elsewhere) or
// cancelled (Esc). A committed text the cell does not keep keeps the cursor
// on the cell, whatever key or hint of the delegate ended the edit.
// A cell holds its value as typed or computed; an amount of money is shown
// as every window shows money (MoneyText), and its editor opens on the value.

#include "client/documents/grid_columns.h"

#include <QTableWidget>
#include <functional>

namespace kalvo::client {

inline constexpr int kStartRows = 37; // the caption row and 36 lines

class DetailGrid : public QTableWidget
{
    Q_OBJECT

public:
    // `moneyDecimals`: the set's decimals of money figures.
    DetailGrid(GridColumns columns, int rowHeight, int moneyDecimals, QWidget *parent);

    const GridColumns &columns() const { return columns_; }
    // The last line row.
    int lastRow() const { return rowCount(); }
    // Grows the grid so that it has line row `row`.
    void ensureRow(int row);

    QString cell(int row, int column) const;
    // The text a cell shows: an amount that is a number as money, any other cell as it holds it.
    QString shownCell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QString key(int row) const { return cell(row, kKeyColumn); }
    QStringList rowCells(int row) const;
    // The cells of a row as they are shown.
    QStringList shownRowCells(int row) const;
    // The role cells of a line, and writing them back.
    LineCells roleCells(int row) const;
    void setRoleCells(int row, const LineCells &cells);
    // Commits and closes the cell editor that is open, if any; false when
    // the cell does not keep the text committed.
    bool finishEditing();
    // Whether the open cell editor holds a text other than its cell's.
    bool holdsUncommittedText() const;

    // Called with the line row and column of the new current cell, after the
    // cell left was committed.
    std::function<void(int row, int column)> cellSelected;
    // Called for Enter outside a cell editor, and for Enter that ends an edit.
    std::function<void()> enterPressed;
    // Called with the line row, column and text of the open cell editor on every key typed in it.
    std::function<void(int row, int column, const QString &text)> cellTyped;
    // Asked, once a cell's text is committed and before its editor closes,
    // whether the cell keeps the text; none asked keeps every text.
    std::function<bool(int row, int column)> keepsText;
    // Called with the line row and column of a cell once its editor closed,
    // and whether its text was committed (not cancelled by Esc).
    std::function<void(int row, int column, bool committed)> editEnded;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void numberRows(int from);
    // Every cell of a row by `text` (cell or shownCell).
    QStringList cellsOf(int row, QString (DetailGrid::*text)(int, int) const) const;
    bool keeps(const QModelIndex &cell) const;
    GridColumns columns_;
    int moneyDecimals_;
    QPersistentModelIndex editedCell_; // the cell of the open editor
};

} // namespace kalvo::client
