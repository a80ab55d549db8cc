/*
 * Places check boxes from left to right in lines, one box per `place` call. `left_` and `top_`
 * carry the next free spot from call to call and are not reset, so the boxes must come in shown
 * order and another tab needs its own placer.
 */
#include "client/masterdata/right_boxes.h"

#include "client/masterdata/rights_list.h"
#include "common/right_names.h"

#include <utility>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLineStart = 7;
constexpr int kLineHeight = 30;
constexpr int kGap = 30;

} // namespace

RightBoxPlacer::RightBoxPlacer(QString rightClass, int scrollWidth, int labelWidth)
    : rightClass_(std::move(rightClass)), scrollWidth_(scrollWidth), labelWidth_(labelWidth)
{}

int RightBoxPlacer::widthOf(const QString &name) const
{
    if (rightClass_ == kQueryRightsClass && (name.contains(u"经营情况"_s) || name.contains(u"资产负债"_s)))
        return 193;
    if (rightClass_ == kOtherRightsClass && name == kDiscountRight)
        return 92;
    return 170;
}

RightBoxPlace RightBoxPlacer::place(const QString &name)
{
    const int width = widthOf(name);
    // Off the query tab, 180 is reserved whatever the box's width. At scroll width 500, boxes
    // start at 7 and 207; the third, at 407, would need 587 and wraps to 7.
    const int needed = rightClass_ == kQueryRightsClass ? left_ + width + 10 : left_ + 180;
    if (scrollWidth_ < needed) {
        top_ += kLineHeight;
        left_ = kLineStart;
    }
    RightBoxPlace place{{left_, top_}, width, {}, {}};
    left_ += width + kGap;
    if (rightClass_ == kOtherRightsClass && name == kDiscountRight) {
        place.label = QPoint(place.box.x() + width, top_ + 2);
        place.rate = QPoint(place.label->x() + labelWidth_ + 3, top_ - 2);
        // Continues after the rate box, so that the next box does not cover it.
        left_ = place.rate->x() + kRateWidth + kGap;
    }
    return place;
}

} // namespace kalvo::client
