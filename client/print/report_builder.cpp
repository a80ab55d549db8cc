/*
 * Refuses a layout whose margins or table width do not fit, and otherwise lays its selected rows
 * out band by band. The paper and margins are filled in first, because the printable width is
 * computed from the page. PageBuilder then goes through titles, upper block, table, lower block
 * and footer with one BuildCursor, which carries the position and the upper block's last frame
 * from step to step. The order matters: closeTable may widen a frame that blockAbove made, and
 * blockBelow reads the band heights that the table step left.
 */
#include "client/print/report_builder.h"

#include "client/print/print_items.h"
#include "client/print/print_settings.h"
#include "client/print/report_blocks.h"
#include "platform/report/text_metrics.h"

#include <cmath>

using namespace Qt::StringLiterals;
using kalvo::report::FontSpec;
using kalvo::report::ItemKind;
using kalvo::report::ReportItem;
using kalvo::report::ReportPage;

namespace kalvo::client {
namespace {

constexpr double kRowHeight = 6.6; // header and detail rows without their spacing rows
constexpr double kCellLeft = 1.8;  // a cell's text from its left edge
// A 20 mm column leaves 17 mm for its text, with 1.8 mm free on the left and 1.2 mm on the right.
constexpr double kCellRoom = 3;    // a cell's width less the room its text has
constexpr double kHeaderRim = 1.6; // above and below a header caption wrapped onto lines

// The layout's settings rows as the builder reads them.
class LayoutSettings
{
public:
    // Only a reference is kept, so the row list must outlive this object.
    explicit LayoutSettings(const QList<PrintRow> &rows) : rows_(rows) {}

    // A switch row is on while present with `efname` "true".
    bool on(const QString &name) const
    {
        const PrintRow *row = FindSetting(rows_, name);
        return row && SameText(row->efname, u"true"_s);
    }

    // A spacing row's value in `column`, 0 without the row.
    double spacing(const QString &name, double PrintRow::*column) const
    {
        // The caller names the column because the rows use different ones: the title spacings are
        // read from `tp`, the row heights from `height` and the table's left spacing from `lft`.
        const PrintRow *row = FindSetting(rows_, name);
        return row ? row->*column : 0;
    }

    // A spacing that applies only when it is 1 or more.
    std::optional<double> spacingSet(const QString &name, double PrintRow::*column) const
    {
        // A value of 0.9 counts as unset and 1 as set; callers then use value_or to fall back on a
        // centred position, the cursor or kRowHeight.
        const double value = spacing(name, column);
        return value >= 1 ? std::optional(value) : std::nullopt;
    }

    // The row overrides only what it fills in: an empty family or a size of 0 or less keeps the
    // default. The style is compared as a whole string, so a font is bold, italic or plain, never
    // bold and italic together.
    FontSpec font(const QString &name, double defaultSize) const
    {
        FontSpec font;
        font.pointSize = defaultSize;
        if (const PrintRow *row = FindSetting(rows_, name)) {
            if (!row->fontname.isEmpty())
                font.family = row->fontname;
            if (row->fontsize > 0)
                font.pointSize = row->fontsize;
            font.bold = row->fontstyle == u"fsBold";
            font.italic = row->fontstyle == u"fsItalic";
        }
        return font;
    }

    QString text(const QString &name) const
    {
        const PrintRow *row = FindSetting(rows_, name);
        return row ? row->cfname : QString();
    }

    const PrintRow *row(const QString &name) const { return FindSetting(rows_, name); }

    QList<PrintRow> selected(const QString &group) const
    {
        QList<PrintRow> rows;
        for (const PrintRow &row : GroupRows(rows_, group))
            if (row.printed())
                rows.append(row);
        return rows;
    }

private:
    const QList<PrintRow> &rows_;
};

// "打印纸": a named paper, a custom one, or the printer's own (also for an
// unknown name, the page's designed paper).
report::Paper PaperOf(const PrintRow *row)
{
    report::Paper paper;
    if (!row) {
        paper.printerDefault = true;
        return paper;
    }
    // Set before the size is looked up, so that the direction holds for named, custom and unknown
    // papers alike.
    paper.landscape = row->way == u"横向";
    if (const auto named = report::FindPaperSize(row->pagesize)) {
        paper.name = named->name;
        paper.length = named->length;
        paper.width = named->width;
        return paper;
    }
    paper.name = row->pagesize == report::kCustomPaper ? report::kCustomPaper : QString();
    paper.printerDefault = row->pagesize != report::kCustomPaper;
    // Both sizes must be positive to count; otherwise the paper keeps the dimensions it was
    // constructed with.
    if (row->height > 0 && row->width > 0) {
        paper.length = row->height;
        paper.width = row->width;
    }
    return paper;
}

// The margins row reuses the general columns, so its `width` and `height` are margins here and not
// a size.
report::Margins MarginsOf(const PrintRow *row)
{
    if (!row)
        return {};
    return {row->lft, row->tp, row->width, row->height};
}

QString ShortNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// Only the displayed printable width is cut to whole millimetres, 189.7 reading 189;
// BuildReportPage compares the full value.
QString WidthMessage(double tableWidth, double printableWidth)
{
    return u"表格的宽度已经超过打印纸的可打印宽度，请调整后再打印。【表格宽度："_s + ShortNumber(tableWidth) +
           u"毫米】【打印纸可打印宽度："_s + ShortNumber(std::trunc(printableWidth)) + u"毫米】"_s;
}

double TableWidth(const LayoutSettings &settings)
{
    double width = 0;
    for (const PrintRow &row : settings.selected(kGroupTable))
        width += row.width;
    return width;
}

ReportItem Shape(ItemKind kind, double left, double top, double width, double height)
{
    ReportItem item;
    item.kind = kind;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    item.insideFrame = true;
    return item;
}

class PageBuilder
{
public:
    PageBuilder(const BuildInput &input, ReportPage &page)
        : settings_(input.rows),
          page_(page),
          style_{settings_.on(u"用表格形式打印"_s), settings_.on(u"不打印项目名称"_s)},
          values_{input.memoLines, input.workDate}
    {}

    // Centres the table on the paper (or at 5 mm on the printer's own paper).
    void setUpTable(double tableWidth)
    {
        // With 190 mm printable, a table of 150 starts at 20. When the selected columns add up to
        // 0, a width of 180 starting at 5 stands in, so that the blocks still have edges to line
        // up with.
        cursor_.printableWidth = report::PrintableWidth(page_);
        cursor_.tableWidth = tableWidth;
        cursor_.tableLeft = (cursor_.printableWidth - tableWidth) / 2;
        if (tableWidth == 0) {
            cursor_.tableWidth = cursor_.printableWidth - 10;
            cursor_.tableLeft = 5;
        }
        // Here the page is fitted to the table instead: a left margin of 10 and a table of 150
        // make it 2 * 10 + 150 + 10 = 180 wide. The printable width is then read again, because
        // titles are centred on it and the footer rule spans it.
        if (page_.paper.printerDefault) {
            cursor_.tableLeft = 5;
            setPageWidth(2 * page_.margins.left + cursor_.tableWidth + 10);
            cursor_.printableWidth = report::PrintableWidth(page_);
        }
        cursor_.x = cursor_.tableLeft;
    }

    void build()
    {
        // Fonts come first because the later steps measure captions and labels in the font of
        // their band.
        setBandFonts();
        titles();
        blockAbove();
        table();
        blockBelow();
        pageFooter();
    }

private:
    // In landscape the paper's length lies across the page, so that is the side to change.
    void setPageWidth(double width) { (page_.paper.landscape ? page_.paper.length : page_.paper.width) = width; }

    void setBandFonts()
    {
        const FontSpec other = settings_.font(u"其它内容字体"_s, 9);
        const FontSpec table = settings_.font(u"表格字体"_s, 9);
        page_.title.font = other;
        page_.summary.font = other;
        page_.columnHeader.font = table;
        page_.detail.font = table;
        page_.pageFooter.font = settings_.font(u"表尾字体"_s, 9);
    }

    void titles()
    {
        title(u"大标题"_s, 20, u"大标题左间距"_s, u"大标题上间距"_s);
        title(u"小标题"_s, 16, u"小标题左间距"_s, u"小标题上间距"_s);
        // The gap is added even when neither title prints, so the block above then starts at 3.
        cursor_.y += 3;
    }

    void title(const QString &name, double defaultSize, const QString &leftSpacing, const QString &topSpacing)
    {
        const QString text = settings_.text(name);
        if (text.isEmpty())
            return;
        ReportItem label;
        label.text = text;
        label.font = settings_.font(name, defaultSize);
        const QSizeF size = report::NaturalSizeMm(text, *label.font);
        label.left =
            settings_.spacingSet(leftSpacing, &PrintRow::tp).value_or((cursor_.printableWidth - size.width()) / 2);
        // A set top counts from the top of the band, not from the title before it, and the cursor
        // follows: a top of 30 and a height of 6 leave y at 36.
        label.top = settings_.spacingSet(topSpacing, &PrintRow::tp).value_or(cursor_.y);
        label.height = size.height();
        page_.title.items.append(label);
        cursor_.y = label.top + label.height;
    }

    // The block above the table ends the title band, which is never lower
    // than its lowest item.
    void blockAbove()
    {
        // An x away from the table's left edge means the last line is still open, so y has to pass
        // it: by 5 mm normally, or in table mode by the last frame's height less 2.3, a 7 mm frame
        // adding 4.7. In table mode at the left edge, y goes back by 2.3 instead.
        if (placeAll(page_.title, Block::Above, kGroupTop)) {
            if (!AtTableLeft() && !style_.tableMode)
                cursor_.y += 5;
            else if (!AtTableLeft() && cursor_.lastFrameHeight)
                cursor_.y += *cursor_.lastFrameHeight - 2.3;
            else if (AtTableLeft() && style_.tableMode)
                cursor_.y -= 2.3;
        }
        const double tableTop = settings_.spacing(u"表格上间距"_s, &PrintRow::tp);
        // The table's top spacing may lie less than 8 mm above the cursor and still be used. With
        // y at 30, a spacing of 20 gives 30, while 25 gives 25, which the next line raises again
        // if an item reaches lower.
        const double height = tableTop <= cursor_.y - 8 ? cursor_.y : tableTop;
        page_.title.height = std::max(height, LowestItemBottom(page_.title));
    }

    // Both sides are computed doubles, hence the tolerance instead of an exact comparison.
    bool AtTableLeft() const { return std::abs(cursor_.x - cursor_.tableLeft) < 1e-9; }

    bool placeAll(report::Band &band, Block block, const QString &group)
    {
        BlockPlacer placer(band, block, cursor_, style_, values_);
        bool placed = false;
        // place() stands before `||` so that it runs for each row; the other way round, the first
        // placed item would keep the rest from being placed.
        for (const PrintRow &row : settings_.selected(group))
            placed = placer.place(row) || placed;
        return placed;
    }

    // Whether a header caption is wider than its cell, and so wrapped onto lines in it.
    bool wraps(const PrintRow &column) const
    {
        return report::NaturalSizeMm(column.cfname, page_.columnHeader.font).width() > column.width - kCellRoom;
    }

    // Measures with the same font and width that headerCaption gives the memo, so the height
    // reserved in the header row fits its lines.
    QSizeF wrappedSize(const PrintRow &column) const
    {
        return report::WrappedSizeMm(column.cfname, page_.columnHeader.font, column.width - kCellRoom);
    }

    // The header row is as high as its layout says, or as its tallest wrapped caption needs.
    double headerHeight(const QList<PrintRow> &columns) const
    {
        // A caption wrapped to 9 mm needs 9 + 2 * 1.6 = 12.2 mm and raises a 6.6 mm row to that; a
        // row set to 15 stays at 15.
        double height = settings_.spacingSet(u"表头行高"_s, &PrintRow::height).value_or(kRowHeight);
        if (headersOn())
            for (const PrintRow &column : columns)
                if (wraps(column))
                    height = std::max(height, wrappedSize(column).height() + 2 * kHeaderRim);
        return height;
    }

    void table()
    {
        const QList<PrintRow> columns = settings_.selected(kGroupTable);
        const double detailHeight = settings_.spacingSet(u"表格行高"_s, &PrintRow::height).value_or(kRowHeight);
        const double left = settings_.spacingSet(u"表格左间距"_s, &PrintRow::lft).value_or(cursor_.tableLeft);
        // Both band heights must be set before the columns are placed, because tableColumn sizes
        // frames and centres texts from them.
        page_.columnHeader.height = headerHeight(columns);
        page_.detail.height = detailHeight;
        cursor_.x = left;
        for (const PrintRow &column : columns)
            tableColumn(column);
        if (columns.isEmpty())
            withoutColumns();
        else
            closeTable();
        if (settings_.on(u"打印上部分隔线"_s))
            page_.columnHeader.items.append(Shape(ItemKind::HorizontalLine, left, -10, cursor_.tableWidth, 20));
        // The lower rule belongs to the summary band and is centred on its top edge, from -10 to
        // 10. Frames bring it along even when its own switch is off.
        if (!columns.isEmpty() && (framesOn() || settings_.on(u"打印下部分隔线"_s)))
            page_.summary.items.append(Shape(ItemKind::HorizontalLine, left, -10, cursor_.tableWidth, 20));
    }

    bool framesOn() const { return !settings_.on(u"不打印表格线"_s); }
    bool headersOn() const { return !settings_.on(u"不打印表头"_s); }

    void tableColumn(const PrintRow &column)
    {
        // Frames are 0.3 mm higher than their band, so that they overlap what follows below, as
        // neighbouring columns overlap sideways.
        const double headerHeight = page_.columnHeader.height + 0.3;
        const double detailHeight = page_.detail.height + 0.3;
        if (headersOn()) {
            if (framesOn())
                lastHeaderFrame_ =
                    append(page_.columnHeader, Shape(ItemKind::Rectangle, cursor_.x, 0, column.width, headerHeight));
            page_.columnHeader.items.append(headerCaption(column, headerHeight));
        }
        if (framesOn())
            lastDetailFrame_ =
                append(page_.detail, Shape(ItemKind::Rectangle, cursor_.x, 0, column.width, detailHeight));
        ReportItem value;
        value.kind = ItemKind::DataText;
        value.field = column.efname;
        value.left = cursor_.x + kCellLeft;
        // The value is bound by field name and its text is not known here, so one top serves the
        // column in each detail row.
        value.top = (detailHeight - report::NaturalSizeMm(QString(), page_.detail.font).height()) / 2;
        value.width = column.width - kCellRoom;
        value.height = kTextLineHeight;
        page_.detail.items.append(value);
        // Columns of 30, 40 and 50 starting at 0 get their left edges at 0, 29.7 and 69.4, so the
        // last one ends at 119.4 rather than at the full 120.
        cursor_.x += column.width - 0.3;
    }

    // A caption that fits its cell is a label on one line; a wider one a memo
    // of the cell's width, its lines centred in the header row.
    ReportItem headerCaption(const PrintRow &column, double headerHeight) const
    {
        ReportItem caption;
        caption.left = cursor_.x + kCellLeft;
        if (!wraps(column)) {
            caption.text = column.cfname;
            caption.top = (headerHeight - report::NaturalSizeMm(column.cfname, page_.columnHeader.font).height()) / 2;
            caption.height = kTextLineHeight;
            return caption;
        }
        const QSizeF size = wrappedSize(column);
        // The height passed in includes the 0.3 mm overlap: 9 mm of lines in a 12.2 mm row start
        // at (12.5 - 9) / 2 = 1.75.
        caption.top = (headerHeight - size.height()) / 2;
        caption.kind = ItemKind::Memo;
        caption.lines = QStringList{column.cfname};
        caption.width = column.width - kCellRoom;
        caption.height = size.height();
        return caption;
    }

    // Answers an index and not a pointer, because later appends may move the list's items in
    // memory.
    static qsizetype append(report::Band &band, const ReportItem &item)
    {
        band.items.append(item);
        return band.items.size() - 1;
    }

    // The last column's frames reach the table's right edge; without headers
    // only when the block above made a frame, which then reaches it too.
    void closeTable()
    {
        const double right = cursor_.tableLeft + cursor_.tableWidth;
        // Both indexes are valid here, since closeTable runs only with at least one column and
        // tableColumn has stored a frame in each band under these same switches.
        if (framesOn() && headersOn()) {
            widenTo(page_.columnHeader.items[lastHeaderFrame_], right);
            widenTo(page_.detail.items[lastDetailFrame_], right);
        } else if (framesOn() && cursor_.aboveFrame) {
            widenTo(page_.detail.items[lastDetailFrame_], right);
            widenTo(page_.title.items[*cursor_.aboveFrame], right);
        }
        // Taken off after blockAbove has settled the height, this moves the table 0.2 mm up into
        // the block above.
        if (style_.tableMode)
            page_.title.height -= 0.2;
    }

    static void widenTo(ReportItem &item, double right) { item.width = right - item.left; }

    void withoutColumns()
    {
        page_.columnHeader.height = 0;
        page_.detail.height = 0;
        if (style_.tableMode && cursor_.aboveFrame)
            page_.title.items[*cursor_.aboveFrame].height -= 0.1;
    }

    void blockBelow()
    {
        // The summary band has its own origin, so the cursor starts over instead of going on from
        // the title band.
        cursor_.x = cursor_.tableLeft;
        cursor_.y = 1.6;
        const bool placed = placeAll(page_.summary, Block::Below, kGroupBottom);
        page_.summary.height = placed ? cursor_.y + 5 : 1;
        // Both heights are 0 only after withoutColumns; otherwise they are at least 1, through
        // spacingSet or kRowHeight.
        if (!placed && page_.columnHeader.height == 0 && page_.detail.height == 0)
            page_.title.height += 3;
    }

    void pageFooter()
    {
        if (!settings_.selected(kGroupFooter).isEmpty() && !settings_.on(u"不打印表尾分隔线"_s))
            page_.pageFooter.items.append(Shape(ItemKind::HorizontalLine, 0, 3, cursor_.printableWidth, 2));
        cursor_.x = cursor_.tableLeft;
        // The separator occupies 3 to 5 mm, so the items start directly below it.
        cursor_.y = 5;
        const bool placed = placeAll(page_.pageFooter, Block::Footer, kGroupFooter);
        page_.pageFooter.height = placed ? cursor_.y + 7 : -1;
    }

    // Must stay declared before style_, whose initialiser reads it, because members are
    // initialised in declaration order.
    LayoutSettings settings_;
    ReportPage &page_;
    BlockStyle style_;
    BlockValues values_;
    BuildCursor cursor_;
    qsizetype lastHeaderFrame_ = -1;
    qsizetype lastDetailFrame_ = -1;
};

} // namespace

BuildResult BuildReportPage(const BuildInput &input)
{
    const LayoutSettings settings(input.rows);
    ReportPage page;
    page.data = input.data;
    page.paper = PaperOf(settings.row(u"打印纸"_s));
    page.margins = MarginsOf(settings.row(u"页边距"_s));
    if (!report::MarginsAccepted(page.paper, page.margins))
        return {std::nullopt, kMarginsRefused, u"提示"_s};
    const double tableWidth = TableWidth(settings);
    const double printableWidth = report::PrintableWidth(page);
    // Equal widths pass. The printer's own paper is exempt because setUpTable widens the page to
    // the table.
    if (!page.paper.printerDefault && printableWidth < tableWidth)
        return {std::nullopt, WidthMessage(tableWidth, printableWidth), u"提示"_s};

    // The builder writes into `page` through a reference, so the page may be moved into the result
    // only after build().
    PageBuilder builder(input, page);
    builder.setUpTable(tableWidth);
    builder.build();
    return {std::move(page), {}, {}};
}

} // namespace kalvo::client
