#include "client/documents/header_flow.h"

namespace kalvo::client {
namespace {

constexpr int kLeftMargin = 7;
constexpr int kLineStep = 30;
constexpr int kFieldGap = 35;

} // namespace

bool MakesControl(const LayoutRow &row)
{
    if (row.wkind == u"手填")
        return row.wobject == u"dbedit" || row.wobject == u"dbmemo" || row.wobject == u"dbcombobox";
    if (row.wkind == u"选择")
        return row.wobject == u"dbedit" || row.wobject == u"edit";
    return false;
}

bool InPass(const LayoutRow &row, bool below)
{
    return row.site != (below ? u"上" : u"下");
}

QRect HeaderFlow::placeLabel(const LayoutRow &row, QSize labelSize)
{
    const int chooserRoom = row.chosen() ? 33 : 0;
    if (labelSize.width() + x_ + row.width + 27 + chooserRoom > scrollWidth_) {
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
    x_ = label.left() + label.width() + 3;
    y_ = label.top();
    return label;
}

bool HeaderFlow::wantsButton(const LayoutRow &row, bool below) const
{
    if (row.wobject == u"edit")
        return below || !row.readonly;
    return below ? row.xzname.contains(u"类别") : !row.isDate();
}

FieldPlacement HeaderFlow::place(const LayoutRow &row, QSize labelSize, int controlHeight, bool below)
{
    FieldPlacement placement;
    placement.label = placeLabel(row, labelSize);
    const bool memo = row.wobject == u"dbmemo";
    placement.control = QRect(x_, y_ - 4, row.width, memo ? row.height : controlHeight);
    x_ = placement.control.left() + placement.control.width();
    if (row.chosen()) {
        if (wantsButton(row, below)) {
            placement.button = QRect(QPoint(x_ + 1, y_ - 4), kChooseButtonSize);
            x_ = placement.button->left() + placement.button->width();
        }
        if (row.isDate() && row.wobject == u"dbedit") {
            placement.picker = QRect(QPoint(x_, y_ - 4), kDatePickerSize);
            x_ = placement.picker->left() + placement.picker->width();
        }
    }
    x_ += kFieldGap;
    if (memo)
        y_ += row.height - 20;
    return placement;
}

} // namespace kalvo::client
