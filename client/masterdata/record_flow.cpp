/*
 * Computes the rectangles of the record editor's fields and the size of its window. place and
 * placeCostBox take their positions from the shared flow_ and move its cursor on, so rows must be
 * placed in the order they are shown, with the cost box after them. SizeRecordWindow then fits the
 * height the fields came to into the screen.
 */
#include "client/masterdata/record_flow.h"

namespace kalvo::client {
namespace {

constexpr int kMemoHeight = 70;
constexpr int kPictureHeight = 120;

bool IsTyped(const LayoutRow &row)
{
    return row.wkind == u"手填";
}

// The room a row needs behind its control before the line breaks.
int Margin(const LayoutRow &row)
{
    // A chosen row leaves 40 for a chooser button 30 wide; a picture leaves 100 for its buttons,
    // which are 67 wide.
    if (!IsTyped(row))
        return 40;
    return row.wobject == u"dbimage" ? 100 : 30;
}

} // namespace

// A row that is neither typed nor chosen builds nothing. A typed row also needs a field name,
// while a chosen row is not asked for one here.
bool BuildsControl(const LayoutRow &row)
{
    if (IsTyped(row))
        return !row.efname.isEmpty() && (row.wobject == u"dbedit" || row.wobject == u"dbmemo" ||
                                         row.wobject == u"dbimage" || row.wobject == u"dbcombobox");
    if (row.chosen())
        return row.wobject == u"dbedit" || row.wobject == u"edit";
    return false;
}

int ControlHeight(const LayoutRow &row, int editHeight)
{
    // A height of 0 in the layout means that none was set, and the default applies.
    if (row.wobject == u"dbmemo")
        return row.height != 0 ? row.height : kMemoHeight;
    if (row.wobject == u"dbimage")
        return row.height != 0 ? row.height : kPictureHeight;
    return editHeight;
}

RecordPlacement RecordFlow::place(const LayoutRow &row, QSize labelSize, int editHeight)
{
    RecordPlacement placement;
    // The label is placed with the room for the control already counted: a typed edit 120 wide
    // asks for 150 behind its label.
    placement.label = flow_.placeLabel(row, labelSize, row.width + Margin(row));
    const int height = ControlHeight(row, editHeight);
    placement.control = flow_.controlAt(QSize(row.width, height));
    flow_.passRect(placement.control);
    // A memo of the default height 70 moves the cursor down by 50. This has to happen before the
    // picture's buttons are placed, since their position is taken from the moved cursor.
    if (row.wobject == u"dbmemo" || row.wobject == u"dbimage")
        flow_.moveDown(height - 20);
    if (row.wobject == u"dbimage") {
        // Both buttons are computed before either is passed, so they stand at the same x. The load
        // button lies 22 higher, which leaves a gap of 2 between buttons 20 high. Passing the
        // lower one is enough, as they are equally wide.
        placement.loadPicture = flow_.controlAt(kPictureButtonSize, 5).translated(0, -22);
        placement.deletePicture = flow_.controlAt(kPictureButtonSize, 5);
        flow_.passRect(*placement.deletePicture);
    } else if (row.chosen() && row.isDate() && row.wobject == u"dbedit") {
        placement.picker = flow_.controlAt(kRecordDatePickerSize);
        flow_.passRect(*placement.picker);
    } else if (row.chosen()) {
        placement.button = flow_.controlAt(kChooserButtonSize, 1);
        flow_.passRect(*placement.button);
    }
    flow_.endField();
    return placement;
}

QPair<QRect, QRect> RecordFlow::placeCostBox(QSize labelSize, int editHeight)
{
    flow_.breakUnlessRoom(labelSize.width() + 158);
    const QRect label(flow_.cursor(), labelSize);
    flow_.passRect(label);
    const QRect box = flow_.controlAt(QSize(kCostBoxWidth, editHeight), 3);
    flow_.passRect(box);
    flow_.endField();
    return {label, box};
}

int RecordWindowWidth(int screenWidth)
{
    // A screen 1024 wide gives 780, one 640 wide gives 630.
    return screenWidth >= 800 ? 780 : screenWidth - 10;
}

RecordWindowSize SizeRecordWindow(int panelTop, int fieldsHeight, int screenHeight)
{
    RecordWindowSize size;
    size.panelHeight = fieldsHeight;
    size.contentHeight = fieldsHeight;
    size.buttonTop = panelTop + fieldsHeight + 7;
    size.windowHeight = size.buttonTop + kBarButtonSize.height() + 30;
    // With the panel at 40 and fields 900 high on a screen of 768, the buttons would start at 947
    // and the window would be 999 high. It is cut to 738, the buttons move up to 686 and the panel
    // shrinks to 639. The panel is worked out backwards from the buttons, so they stay visible.
    if (size.windowHeight > screenHeight - 30) {
        size.windowHeight = screenHeight - 30;
        size.buttonTop = size.windowHeight - kBarButtonSize.height() - 30;
        size.panelHeight = size.buttonTop - panelTop - 7;
    }
    // True only after the cut above, since both heights start equal; in that example the content
    // becomes 907.
    if (size.contentHeight > size.panelHeight)
        size.contentHeight += 7;
    return size;
}

int FirstFocusOrd(const QList<LayoutRow> &rows)
{
    // Goes by the list's order, not by the lowest `ord`.
    for (const LayoutRow &row : rows)
        if (row.beg)
            return row.ord;
    return -1;
}

} // namespace kalvo::client
