/*
 * Shows the grid model in a table whose leading fixed columns stay put while the rest scrolls
 * sideways. A second table laid over the left edge does this: both share the model, the delegate
 * and the selection model, and their vertical scroll bars drive each other. The grid keeps the
 * widths; a drag in the header reaches it through `keepWidth`, and `showColumns` brings widths and
 * hidden columns back into both tables. Both end with `fitHeaderHeight` and then `placeFixedView`,
 * because the overlay copies the header's height.
 */
#include "client/query/window/result_view.h"

#include "client/query/result_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace kalvo::client {

namespace {

// Draws the rows of reversed documents in red, selected or not.
class ReversedRowsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ReversedRowsDelegate(const ResultGrid &grid, QObject *parent) : QStyledItemDelegate(parent), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // View rows start at 0 below the captions, which are row 0 of the grid, so view row 0 is
        // grid row 1.
        if (grid_.isRedRow(index.row() + 1)) {
            option->palette.setColor(QPalette::Text, Qt::red);
            option->palette.setColor(QPalette::HighlightedText, Qt::red);
        }
    }

private:
    const ResultGrid &grid_;
};

void SetUpTable(QTableView &view, ResultGrid &grid, QAbstractItemDelegate *delegate)
{
    view.setModel(&grid);
    view.setItemDelegate(delegate);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(grid.defaultRowHeight());
    view.horizontalHeader()->setSectionsMovable(false);
    view.horizontalHeader()->setHighlightSections(false);
    view.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    view.horizontalHeader()->setTextElideMode(Qt::ElideNone);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

ResultView::ResultView(ResultGrid &grid, QWidget *parent)
    : QTableView(parent), grid_(grid), fixed_(new QTableView(this))
{
    setObjectName(u"StringGrid1"_s);
    auto *delegate = new ReversedRowsDelegate(grid, this);
    SetUpTable(*this, grid, delegate);
    SetUpTable(*fixed_, grid, delegate);
    fixed_->setObjectName(u"StringGrid1Fixed"_s);
    // Must follow `setModel`, which gives each view a selection model of its own; sharing one
    // makes a row picked in either table highlight in both.
    fixed_->setSelectionModel(selectionModel());
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->setStyleSheet(u"QTableView { background-color: palette(button); }"_s);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The two bars exchange raw values, which mean rows or pixels depending on the mode, so both
    // tables need the same one.
    fixed_->setVerticalScrollMode(verticalScrollMode());

    // Linking both ways does not loop: a bar set to the value it already has emits nothing.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(), &QScrollBar::setValue);
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { keepWidth(column, width); });
    // A fixed column that stays visible needs only its own width set, and `keepWidth` carries that
    // to the overlay; the comparison ends the exchange once the header agrees. Other changes take
    // all columns again.
    connect(&grid_, &ResultGrid::columnWidthChanged, this, [this](int column, int width) {
        if (width < 0 || column >= grid_.fixedColumns())
            showColumns();
        else if (columnWidth(column) != width)
            setColumnWidth(column, width);
    });
    connect(&grid_, &QAbstractItemModel::modelReset, this, &ResultView::showColumns);
}

void ResultView::setCellSelection(bool cells)
{
    setSelectionBehavior(cells ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setSelectionMode(cells ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
    // Sharing the selection model does not share these settings, so the overlay would otherwise go
    // on selecting the old way.
    fixed_->setSelectionBehavior(selectionBehavior());
    fixed_->setSelectionMode(selectionMode());
}

void ResultView::setReversedRowsRed(bool red)
{
    grid_.setReversedRowsRed(red);
    viewport()->update();
}

void ResultView::setRowHeight(int height)
{
    grid_.setDefaultRowHeight(height);
    for (QTableView *view : {static_cast<QTableView *>(this), fixed_}) {
        view->verticalHeader()->setMinimumSectionSize(height);
        view->verticalHeader()->setDefaultSectionSize(height);
    }
}

void ResultView::setColumnMoving(bool moving)
{
    horizontalHeader()->setSectionsMovable(moving);
    // The connection stays when moving is switched off, so it must be unique: a second call of
    // `keepFixedInPlace` would move whichever column then stands at the target.
    if (moving)
        connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &ResultView::keepFixedInPlace,
                Qt::UniqueConnection);
}

QList<int> ResultView::shownOrder() const
{
    QList<int> order;
    // Hidden columns are listed too. With four columns and column 3 dragged before column 2, the
    // result is 0, 1, 3, 2.
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual)
        order << horizontalHeader()->logicalIndex(visual);
    return order;
}

// A fixed column never moves, and no column moves in among the fixed ones.
void ResultView::keepFixedInPlace(int column, int from, int to)
{
    // `column` is the grid's index, while `from` and `to` are places on screen. With two fixed
    // columns, column 4 dragged from place 4 to place 1 fails the second test and goes back.
    if (column >= grid_.fixedColumns() && to >= grid_.fixedColumns())
        return;
    // Moving back would report a move again; for a fixed column that report fails the test too,
    // and the moves would repeat without end.
    const QSignalBlocker blocker(horizontalHeader());
    horizontalHeader()->moveSection(to, from);
}

void ResultView::showColumns()
{
    // Without the blocker each width set here would run through `keepWidth` back into the grid.
    const QSignalBlocker blocker(horizontalHeader());
    for (int column = 0; column < grid_.gridColumns(); ++column) {
        const int width = grid_.columnWidth(column);
        const bool fixed = column < grid_.fixedColumns();
        setColumnHidden(column, width < 0);
        fixed_->setColumnHidden(column, width < 0 || !fixed);
        if (width >= 0) {
            setColumnWidth(column, width);
            fixed_->setColumnWidth(column, width);
        }
    }
    fitHeaderHeight();
    placeFixedView();
}

// The lines of the tallest caption wrapped at its column's width, and the
// header's frame and margins around them as around one line.
void ResultView::fitHeaderHeight()
{
    QHeaderView &header = *horizontalHeader();
    const QFontMetrics metrics(header.font());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int lines = metrics.height();
    for (int column = 0; column < grid_.gridColumns(); ++column)
        if (!isColumnHidden(column)) {
            const QRect room(0, 0, columnWidth(column) - 2 * margin, 10000);
            const QString caption = grid_.cell(column, 0);
            lines = qMax(lines, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption).height());
        }
    QStyleOptionHeader oneLine;
    oneLine.initFrom(&header);
    oneLine.text = u"行"_s;
    const int frame = style()->sizeFromContents(QStyle::CT_HeaderSection, &oneLine, QSize(), &header).height();
    // If a line is 16 high, the style's one-line section 24 and the tallest caption 32, the header
    // becomes 24 - 16 + 32 = 40.
    header.setFixedHeight(frame - metrics.height() + lines);
}

void ResultView::keepWidth(int column, int width)
{
    // A width stored for a hidden column would replace its negative mark, and the next
    // `showColumns` would show it.
    if (isColumnHidden(column))
        return;
    grid_.setColumnWidth(column, width);
    if (column < grid_.fixedColumns())
        fixed_->setColumnWidth(column, width);
    fitHeaderHeight();
    placeFixedView();
}

// The overlay covers the fixed columns at the left of the viewport; it is
// hidden while there is nothing of them to show.
void ResultView::placeFixedView()
{
    int width = 0;
    for (int column = 0; column < grid_.fixedColumns() && column < grid_.gridColumns(); ++column)
        if (!isColumnHidden(column))
            width += columnWidth(column);
    fixed_->setVisible(width > 0);
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // The viewport's height leaves out the horizontal scroll bar, so the overlay ends above it.
    fixed_->setGeometry(frameWidth(), frameWidth(), width, viewport()->height() + horizontalHeader()->height());
}

void ResultView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFixedView();
}

void ResultView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    fixed_->viewport()->update();
}

} // namespace kalvo::client

#include "result_view.moc"
