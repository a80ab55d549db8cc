/*
 * Places a layout's item rows as report items in a band, from left to right with wrapping. `place`
 * checks the kind, measures the texts, wraps, applies a fixed position, and then lets the method
 * for that kind append items and move the cursor. The cursor is held by reference, so the
 * position, the last frame's height and the noted frame of the upper block remain with the caller
 * afterwards. Frames are appended first and sized once their text is measured.
 */
#include "client/print/report_blocks.h"

#include "client/print/print_items.h"
#include "platform/report/text_metrics.h"

using namespace Qt::StringLiterals;
using kalvo::report::ItemKind;
using kalvo::report::ReportItem;

namespace kalvo::client {
namespace {

constexpr double kWrapStep = 5.4;
// The room kept between an item whose texts are wider than its width and the next.
constexpr double kItemGap = 3;

// Memos and bare values belong to the upper block alone, the print date and page number to the
// footer alone.
const QStringList &KindsOf(Block block)
{
    static const QStringList above = {kNameValue, kNameMemo, kNameValueRule, kName, kValue, kNameRule, kNameBox};
    static const QStringList below = {kNameValue, kNameValueRule, kName, kNameRule, kNameBox};
    static const QStringList footer = {kNameValue, kName, kPrintDate, kPageNumber};
    switch (block) {
    case Block::Above: return above;
    case Block::Below: return below;
    case Block::Footer: return footer;
    }
    return footer;
}

ReportItem TextItem(const QString &text)
{
    ReportItem item;
    item.text = text;
    return item;
}

ReportItem PageNumberItem()
{
    ReportItem item;
    item.kind = ItemKind::PageNumber;
    return item;
}

} // namespace

// A footer takes over just the `namesOff` switch of the given style.
BlockPlacer::BlockPlacer(report::Band &band, Block block, BuildCursor &cursor, const BlockStyle &style,
                         const BlockValues &values)
    : band_(band),
      block_(block),
      cursor_(cursor),
      style_(block == Block::Footer ? BlockStyle{false, style.namesOff} : style),
      values_(values)
{}

bool BlockPlacer::place(const PrintRow &row)
{
    if (!KindsOf(block_).contains(row.ptype))
        return false;
    const double texts = textWidth(row);
    // Wrapping uses the larger of the set width and the texts plus the gap. With width 30 and
    // texts of 41 the extent is 44: from x = 150 on a printable width of 190 the item wraps,
    // though its set width would fit.
    wrap(row, texts > 0 ? std::max(row.width, texts + kItemGap) : row.width);
    // Comes after the wrap, so a fixed position overrides it. 0 means that none is set.
    if (row.lft != 0)
        cursor_.x = row.lft;
    if (row.tp != 0)
        cursor_.y = row.tp;
    const double left = cursor_.x, top = cursor_.y;
    placeKind(row);
    // The placing method moved the cursor by the set width; longer texts push it further so that
    // the next item does not run into them. From x = 10 with width 30 and texts of 41, the cursor
    // goes to 54 instead of 40.
    if (texts > 0 && cursor_.y == top)
        cursor_.x = std::max(cursor_.x, left + texts + kItemGap);
    return true;
}

double BlockPlacer::textWidth(const PrintRow &row) const
{
    const auto width = [this](const QString &text) { return report::NaturalSizeMm(text, band_.font).width(); };
    const auto named = [&](const QString &name) { return style_.namesOff ? 0.0 : width(name); };
    const QString &kind = row.ptype;
    // These cases must match what `placeKind` draws, so the footer's pair is tested first. A kind
    // that answers 0 is handled by its set width alone, as are name and value in table mode, where
    // the frame runs to the table's edge.
    if (block_ == Block::Footer && kind == kNameValue)
        return named(row.cfname + u"："_s) + width(row.content);
    if (kind == kPrintDate)
        return named(u"打印日期："_s) + width(values_.workDate);
    // The 2 is the space that `nameValue` leaves before the value.
    if (kind == kNameValue)
        return style_.tableMode ? 0 : named(row.cfname + u"："_s) + 2 + width(row.content);
    if (kind == kNameValueRule)
        return width(row.cfname + u"："_s) + width(row.content);
    if (kind == kName || kind == kNameRule)
        return width(row.cfname);
    if (kind == kValue)
        return width(row.content);
    return 0;
}

// The footer's name and value must be tested before the general case of the same kind. The last
// branch stands for the name box, which holds because `place` has already turned away kinds
// foreign to the block.
void BlockPlacer::placeKind(const PrintRow &row)
{
    const QString &kind = row.ptype;
    if (block_ == Block::Footer && kind == kNameValue)
        footerPair(row.cfname + u"："_s, TextItem(row.content), row);
    else if (kind == kPrintDate)
        footerPair(u"打印日期："_s, TextItem(values_.workDate), row);
    else if (kind == kPageNumber)
        footerPair(u"页号："_s, PageNumberItem(), row);
    else if (kind == kNameValue)
        nameValue(row);
    else if (kind == kNameMemo)
        nameMemo(row);
    else if (kind == kNameValueRule)
        nameValueRule(row);
    else if (kind == kName)
        text(row.cfname, row);
    else if (kind == kValue)
        text(row.content, row);
    else if (kind == kNameRule)
        nameRule(row);
    else
        nameBox(row);
}

void BlockPlacer::wrap(const PrintRow &row, double extent)
{
    // An item that ends exactly at the printable width stays on the line.
    if (cursor_.x + extent <= cursor_.printableWidth)
        return;
    cursor_.x = cursor_.tableLeft;
    const bool framed = style_.tableMode && (row.ptype == kNameValue || row.ptype == kNameMemo);
    // Framed lines follow the height of the last frame, less a little so that the borders overlap:
    // in the upper block a frame of 7 at y = 20 puts the next line at 26.6.
    if (framed && cursor_.lastFrameHeight)
        cursor_.y += *cursor_.lastFrameHeight - (block_ == Block::Above ? 0.4 : 0.3);
    else
        cursor_.y += kWrapStep;
}

void BlockPlacer::nameValue(const PrintRow &row)
{
    const double nameWidth = style_.namesOff ? 0 : framedName(row, std::nullopt);
    // `rectangle` gives an index, not a pointer, because appending the label may move the items in
    // memory.
    const std::optional<qsizetype> frame =
        style_.tableMode ? std::optional(rectangle(cursor_.x, cursor_.y - 2.2)) : std::nullopt;
    const QSizeF value = label(row.content, cursor_.x + 2, cursor_.y);
    if (frame) {
        valueFrame(*frame, value.height() + 3.6);
        cursor_.x -= 0.1;
    }
    // Taking the name's width off again makes `row.width` cover name and value together. Without
    // frames the next item starts exactly `row.width` after this one; in table mode with names it
    // starts 3.2 further on, from the frame paddings.
    cursor_.x = cursor_.x - nameWidth + row.width;
}

void BlockPlacer::nameMemo(const PrintRow &row)
{
    if (!style_.namesOff)
        framedName(row, row.height);
    const std::optional<qsizetype> frame =
        style_.tableMode ? std::optional(rectangle(cursor_.x, cursor_.y - 2.2)) : std::nullopt;
    ReportItem memo;
    memo.kind = ItemKind::Memo;
    memo.left = cursor_.x + 2;
    memo.top = cursor_.y;
    memo.width = row.width;
    // The frame starts 2.2 above the memo, so a memo 3 lower than the frame ends 0.8 above its
    // bottom edge.
    memo.height = row.height - 3;
    memo.lines = values_.memoLines;
    band_.items.append(memo);
    if (frame)
        valueFrame(*frame, row.height);
    // A memo ends its line: the next item starts at the table's left edge, with its frame
    // overlapping this one by 0.4.
    cursor_.x = cursor_.tableLeft;
    cursor_.y += row.height - 0.4;
}

void BlockPlacer::nameValueRule(const PrintRow &row)
{
    const double nameWidth = label(row.cfname + u"："_s, cursor_.x, cursor_.y, kTextLineHeight).width();
    label(row.content, cursor_.x + nameWidth, cursor_.y, kTextLineHeight);
    // The rule lies under the value alone: a width of 50 with a name of 12 leaves 38. This kind
    // prints its name even with `namesOff`.
    rule(cursor_.x + nameWidth, cursor_.y, row.width - nameWidth);
    cursor_.x += row.width;
}

void BlockPlacer::text(const QString &text, const PrintRow &row)
{
    label(text, cursor_.x, cursor_.y, kTextLineHeight);
    cursor_.x += row.width;
}

void BlockPlacer::nameRule(const PrintRow &row)
{
    label(row.cfname, cursor_.x, cursor_.y, kTextLineHeight);
    rule(cursor_.x, cursor_.y, row.width);
    cursor_.x += row.width;
}

void BlockPlacer::nameBox(const PrintRow &row)
{
    const qsizetype frame = rectangle(cursor_.x, cursor_.y, row.width, row.height);
    cursor_.lastFrameHeight = row.height;
    if (block_ == Block::Above)
        cursor_.aboveFrame = frame;
    const QSizeF size = report::NaturalSizeMm(row.cfname, band_.font);
    // Centres the caption by its natural size: 12 wide in a box of 30 starts 9 from the left.
    label(row.cfname, cursor_.x + (row.width - size.width()) / 2, cursor_.y + (row.height - size.height()) / 2,
          kTextLineHeight);
    // Neighbouring boxes overlap by 0.3 so that their side borders fall together.
    cursor_.x += row.width - 0.3;
}

void BlockPlacer::footerPair(const QString &name, const ReportItem &value, const PrintRow &row)
{
    double nameWidth = 0;
    if (!style_.namesOff) {
        nameWidth = label(name, cursor_.x, cursor_.y, kTextLineHeight).width();
        cursor_.x += nameWidth;
    }
    // The value comes as a ready item, so a text and a page number, whose text is not known here,
    // can share the same placing.
    ReportItem placed = value;
    placed.left = cursor_.x;
    placed.top = cursor_.y;
    placed.height = kTextLineHeight;
    band_.items.append(placed);
    cursor_.x = cursor_.x - nameWidth + row.width;
}

// Answers the natural size even when `height` is given, since callers move on by the real text
// width.
QSizeF BlockPlacer::label(const QString &text, double left, double top, std::optional<double> height)
{
    const QSizeF size = report::NaturalSizeMm(text, band_.font);
    ReportItem item = TextItem(text);
    item.left = left;
    item.top = top;
    item.height = height.value_or(size.height());
    band_.items.append(item);
    return size;
}

// Width and height may be filled in later through the index answered here, which holds as long as
// items are only appended.
qsizetype BlockPlacer::rectangle(double left, double top, double width, double height)
{
    ReportItem item;
    item.kind = ItemKind::Rectangle;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    band_.items.append(item);
    return band_.items.size() - 1;
}

// A rule under a text line: the line item is 1 mm high and draws through its
// middle, so it lies on the line's bottom (top + 3.4).
void BlockPlacer::rule(double left, double top, double width)
{
    ReportItem item;
    item.kind = ItemKind::HorizontalLine;
    item.left = left;
    item.top = top + kTextLineHeight - 0.5;
    item.width = width;
    item.height = 1;
    band_.items.append(item);
}

double BlockPlacer::framedName(const PrintRow &row, std::optional<double> frameHeight)
{
    if (!style_.tableMode) {
        const double width = label(row.cfname + u"："_s, cursor_.x, cursor_.y).width();
        cursor_.x += width;
        return width;
    }
    const qsizetype frame = rectangle(cursor_.x, cursor_.y - 2.2);
    cursor_.x += 2;
    const QSizeF size = label(row.cfname, cursor_.x, cursor_.y);
    cursor_.x += size.width();
    // The frame is 3.6 wider than the name, but the cursor moves on by 2 + 1.3 = 3.3, so the
    // value's frame overlaps it by 0.3. The result leaves these paddings out.
    band_.items[frame].width = size.width() + 3.6;
    band_.items[frame].height = frameHeight.value_or(size.height() + 3.6);
    cursor_.x += 1.3;
    return size.width();
}

void BlockPlacer::valueFrame(qsizetype frame, double height)
{
    ReportItem &item = band_.items[frame];
    // Stretches the frame to the table's right edge: with the table at 10 and 180 wide, a frame
    // starting at 40 becomes 150 wide.
    item.width = cursor_.tableLeft + cursor_.tableWidth - item.left;
    item.height = height;
    cursor_.lastFrameHeight = height;
    // Each new frame of the upper block replaces the one noted before, so the last one placed
    // remains.
    if (block_ == Block::Above)
        cursor_.aboveFrame = frame;
}

double LowestItemBottom(const report::Band &band)
{
    // A band without items gives 0, and so does one whose items all end above 0.
    double bottom = 0;
    for (const ReportItem &item : band.items)
        bottom = std::max(bottom, item.top + item.height);
    return bottom;
}

} // namespace kalvo::client
