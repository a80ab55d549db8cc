#include "client/masterdata/record_flow.h"

namespace kalvo::client {
namespace {

constexpr int kLeftMargin = 7;
constexpr int kLineStep = 30;
constexpr int kFieldGap = 35;
constexpr int kMemoHeight = 70;
constexpr int kPictureHeight = 120;

bool IsTyped(const LayoutRow &row)
{
    return row.wkind == u"手填";
}

// The room a row needs behind its control before the line breaks.
int Margin(const LayoutRow &row)
{
    if (!IsTyped(row))
        return 40;
    return row.wobject == u"dbimage" ? 100 : 30;
}

int RightOf(const QRect &rect)
{
    return rect.left() + rect.width();
}

} // namespace

bool BuildsControl(const LayoutRow &row)
{
    if (IsTyped(row))
        return row.wobject == u"dbedit" || row.wobject == u"dbmemo" || row.wobject == u"dbimage" ||
               row.wobject == u"dbcombobox";
    if (row.chosen())
        return row.wobject == u"dbedit" || row.wobject == u"edit";
    return false;
}

int ControlHeight(const LayoutRow &row, int editHeight)
{
    if (row.wobject == u"dbmemo")
        return row.height != 0 ? row.height : kMemoHeight;
    if (row.wobject == u"dbimage")
        return row.height != 0 ? row.height : kPictureHeight;
    return editHeight;
}

QRect RecordFlow::placeLabel(const LayoutRow &row, QSize labelSize)
{
    if (x_ + labelSize.width() + row.width + Margin(row) > panelWidth_) {
        x_ = kLeftMargin;
        y_ += kLineStep;
    }
    int left = x_;
    if (row.lft != 0) {
        left = row.lft;
        if (row.lft < x_ - kFieldGap)
            y_ += kLineStep;
    }
    const QRect label(QPoint(left, row.tp != 0 ? row.tp : y_), labelSize);
    y_ = label.top();
    return label;
}

RecordPlacement RecordFlow::place(const LayoutRow &row, QSize labelSize, int editHeight)
{
    RecordPlacement placement;
    placement.label = placeLabel(row, labelSize);
    const int height = ControlHeight(row, editHeight);
    placement.control = QRect(RightOf(placement.label) + 3, y_ - 4, row.width, height);
    x_ = RightOf(placement.control);
    if (row.wobject == u"dbmemo" || row.wobject == u"dbimage")
        y_ += height - 20;
    if (row.wobject == u"dbimage") {
        placement.loadPicture = QRect(QPoint(x_ + 5, y_ - 26), kPictureButtonSize);
        placement.deletePicture = QRect(QPoint(x_ + 5, y_ - 4), kPictureButtonSize);
        x_ = RightOf(*placement.deletePicture);
    } else if (row.chosen() && row.isDate() && row.wobject == u"dbedit") {
        placement.picker = QRect(QPoint(x_, y_ - 4), kRecordDatePickerSize);
        x_ = RightOf(*placement.picker);
    } else if (row.chosen()) {
        placement.button = QRect(QPoint(x_ + 1, y_ - 4), kChooserButtonSize);
        x_ = RightOf(*placement.button);
    }
    x_ += kFieldGap;
    return placement;
}

QPair<QRect, QRect> RecordFlow::placeCostBox(QSize labelSize, int editHeight)
{
    if (x_ + labelSize.width() + 158 > panelWidth_) {
        x_ = kLeftMargin;
        y_ += kLineStep;
    }
    const QRect label(QPoint(x_, y_), labelSize);
    const QRect box(RightOf(label) + 3, y_ - 4, kCostBoxWidth, editHeight);
    x_ = RightOf(box) + kFieldGap;
    return {label, box};
}

int RecordWindowWidth(int screenWidth)
{
    return screenWidth >= 800 ? 780 : screenWidth - 10;
}

RecordWindowSize SizeRecordWindow(int panelTop, int fieldsHeight, int screenHeight)
{
    RecordWindowSize size;
    size.panelHeight = fieldsHeight;
    size.contentHeight = fieldsHeight;
    size.buttonTop = panelTop + fieldsHeight + 7;
    size.windowHeight = size.buttonTop + kBarButtonSize.height() + 30;
    if (size.windowHeight > screenHeight - 30) {
        size.windowHeight = screenHeight - 30;
        size.buttonTop = size.windowHeight - kBarButtonSize.height() - 30;
        size.panelHeight = size.buttonTop - panelTop - 7;
    }
    if (size.contentHeight > size.panelHeight)
        size.contentHeight += 7;
    return size;
}

int FirstFocusOrd(const QList<LayoutRow> &rows)
{
    for (const LayoutRow &row : rows)
        if (row.beg)
            return row.ord;
    return -1;
}

} // namespace kalvo::client
