#pragma once
// The line grids of the entry window and how their cells behave: the totals
// follow the typing, the line of the cell left is completed (a cell refuses
// what the save would refuse and gets back the text it had), a line is
// emptied. mystringgrid (0) and, for 拆装/生产单, mystringgrid1 (1).

#include "client/documents/detail_grid.h"
#include "client/documents/line_totals.h"

#include <QHash>

class QLabel;

namespace kalvo::client {

class EntryDocument;

class EntryLines
{
public:
    // `window` tells whether a cell left is checked: a closing window refuses nothing.
    EntryLines(EntryDocument &document, const QWidget &window);

    // Forgets the grids and totals labels of the last build.
    void clear();
    void addGrid(DetailGrid *grid) { grids_.append(grid); }
    // The totals label `label` ("hjnumber", "hjmoney", "jfhj" …) beside its grid.
    void addTotal(const QString &label, QLabel *value) { totals_.insert(label, value); }

    const QList<DetailGrid *> &grids() const { return grids_; }
    // Null when absent.
    DetailGrid *grid(int index) const { return index < grids_.size() ? grids_[index] : nullptr; }
    int indexOf(const DetailGrid &grid) const { return int(grids_.indexOf(&grid)); }
    // The grid that is or holds `widget`; null when none does.
    DetailGrid *holding(const QWidget *widget) const;
    // The grid a field of the window was last focused in; null once a header field took the focus.
    DetailGrid *lastFocused() const { return lastFocused_; }
    void focusEntered(const QWidget *now) { lastFocused_ = holding(now); }

    // A total as computed, in the number form; empty when absent or 0. Its
    // label shows a money total as every window shows money (MoneyText).
    QString totalText(const QString &label) const;
    // A total as its label shows it, for the printout; empty when absent.
    QString shownTotalText(const QString &label) const;
    bool hasTotal(const QString &label) const { return totals_.contains(label); }
    void showTotals(const DetailGrid &grid);

    // The columns whose negative numbers the save refuses.
    QList<LineRole> nonNegativeRoles(const DetailGrid &grid) const;
    // A cell was selected: the cell left is completed, the new one remembered.
    void enterCell(DetailGrid &grid, int column, int row);
    // Whether the cell keeps the text just committed into it: the selected
    // cell does not keep a typed text the save would refuse.
    bool keepsText(const DetailGrid &grid, int row, int column) const;
    // An edit of the cell ended: a refused text is named and the cell gets
    // back its text; after Esc the totals count the cells again.
    void editEnded(DetailGrid &grid, int row, int column, bool committed);
    // The grid is left: its selected cell is completed; false when its text was refused.
    bool leaveGrid(DetailGrid &grid);
    // The totals while `typed` is being typed into the cell.
    void showTypedTotals(DetailGrid &grid, int row, int column, const QString &typed);
    // Empties `row` but its number; the line facts and totals follow.
    void emptyLine(DetailGrid &grid, int row);

private:
    LineRules lineRules(const DetailGrid &grid) const;
    Line lineOf(const DetailGrid &grid, int row) const;
    void completeLine(DetailGrid &grid, int row, int leftColumn);
    bool isSelected(const DetailGrid &grid, int row, int column) const;
    QString refusalOf(const DetailGrid &grid, const QString &text) const;
    QString selectedRefusal(const DetailGrid &grid) const;
    bool refuseSelected(DetailGrid &grid);
    bool leaveCell(DetailGrid &grid);
    QList<Line> totalLines(const DetailGrid &grid) const;
    void showTotals(const QList<Line> &lines, int index);

    EntryDocument &document_;
    const QWidget &window_;
    QList<DetailGrid *> grids_;
    QHash<QString, QLabel *> totals_;
    QHash<QString, double> sums_; // the totals shown, as computed
    DetailGrid *selectedGrid_ = nullptr;
    int selectedRow_ = 1;
    int selectedColumn_ = 1;
    QString enteredText_; // of the selected cell when it was entered, given back when its new text is refused
    DetailGrid *lastFocused_ = nullptr;
};

} // namespace kalvo::client
