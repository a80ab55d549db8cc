#pragma once
// The view of the result grid (`StringGrid1`): a table view over the grid's
// cells, so that a hundred thousand rows cost cells, never widgets. Hidden
// key columns stay hidden, the fixed columns (up to "行号") stay in place
// while the view scrolls sideways, the current row is highlighted whole, and
// the widths the user drags are kept in the grid. The eyewear grids keep
// selecting cells and blocks of cells. Where column moving is on, the user
// drags the shown columns among themselves; the grid's own order stays and
// `shownOrder` tells the order on screen. A caption wider than its column
// wraps onto lines, and the header is as high as its tallest caption.

#include <QTableView>

namespace kalvo::client {

class ResultGrid;

class ResultView : public QTableView
{
    Q_OBJECT

public:
    ResultView(ResultGrid &grid, QWidget *parent = nullptr);

    // Whole rows, or cells and blocks of cells.
    void setCellSelection(bool cells);
    // Rows whose column 1 holds "true" are drawn in red (reversed documents).
    void setReversedRowsRed(bool red);
    void setRowHeight(int height);
    // Lets the user move the columns right of the fixed ones.
    void setColumnMoving(bool moving);
    // The grid's columns in the order they stand on screen.
    QList<int> shownOrder() const;
    // Takes the grid's widths and fixed columns again.
    void showColumns();
    QTableView &fixedView() { return *fixed_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void keepWidth(int column, int width);
    void keepFixedInPlace(int column, int from, int to);
    void placeFixedView();
    void fitHeaderHeight();

    ResultGrid &grid_;
    QTableView *fixed_;
};

} // namespace kalvo::client
