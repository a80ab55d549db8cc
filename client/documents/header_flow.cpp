/*
 * Decides which header rows get controls and places each row's label, edit, choose button and date
 * picker in that order. Each control's rectangle is passed in the flow before the next is asked
 * for, so the order of the calls decides where things stand.
 */
#include "client/documents/header_flow.h"

namespace kalvo::client {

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

// A read-only "edit" row gets a button only below the grids. Other rows get one above unless they
// are dates, and below only for category choosers.
bool HeaderFlow::wantsButton(const LayoutRow &row, bool below) const
{
    if (row.wobject == u"edit")
        return below || !row.readonly;
    return below ? row.xzname.contains(u"类别") : !row.isDate();
}

FieldPlacement HeaderFlow::place(const LayoutRow &row, QSize labelSize, int controlHeight, bool below)
{
    FieldPlacement placement;
    // A chosen row 150 wide asks for 150 + 27 + 33 = 210, whether or not it gets a button.
    placement.label = flow_.placeLabel(row, labelSize, row.width + 27 + (row.chosen() ? 33 : 0));
    const bool memo = row.wobject == u"dbmemo";
    placement.control = flow_.controlAt(QSize(row.width, memo ? row.height : controlHeight));
    flow_.passRect(placement.control);
    if (row.chosen()) {
        if (wantsButton(row, below)) {
            placement.button = flow_.controlAt(kChooseButtonSize, 1);
            flow_.passRect(*placement.button);
        }
        if (row.isDate() && row.wobject == u"dbedit") {
            placement.picker = flow_.controlAt(kDatePickerSize);
            flow_.passRect(*placement.picker);
        }
    }
    flow_.endField();
    // A memo 60 high moves the cursor 40 further down, after the field has ended.
    if (memo)
        flow_.moveDown(row.height - 20);
    return placement;
}

} // namespace kalvo::client
