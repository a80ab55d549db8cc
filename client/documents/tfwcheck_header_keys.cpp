// Enter walking through the header fields: it opens the chooser of each
// empty chosen field on the way (HeaderChoosing chooses) and, past the last
// field, saves the document as a draft. A viewed document's choose buttons
// show the chosen partner, employee or receivable document.

#include "client/documents/tfwcheck.h"

#include "client/shell/shown_text.h"
#include "platform/widgets/enter_key.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void TFwcheck::fieldKeyPressed(QWidget &sender, int key)
{
    if (!widgets::IsEnterKey(key))
        return;
    const int ord = sender.property("Tag").toInt();
    const LayoutRow *row = document_.layout().headerRow(ord);
    const bool chosen = row && row->chosen();
    const bool retailCustomer = document_.kind() == kind::kRetail && row &&
                                (row->efname == u"number,customerid,id" || row->efname == u"name,customerid,id");
    if (document_.action() == u"查看")
        moveOn(&sender); // a viewed document only walks through its fields
    else if (row && row->isDate())
        moveOn(&sender, 2); // past the date picker
    else if (retailCustomer && !ShownText(&sender).isEmpty())
        moveOn(&sender); // a new retail customer's number and name are typed, not chosen
    else if (row)
        headerChoosing_.chooseFieldValue(ord, &sender);
    if (document_.action() == u"查看" || !focusPassedHeader())
        return;
    if (chosen)
        sender.setFocus();
    else
        saveDraft();
}

void TFwcheck::fieldButtonClicked(QWidget &sender)
{
    const int ord = sender.property("Tag").toInt();
    if (document_.action() == u"查看")
        headerChoosing_.viewChosenRecord(ord);
    else if (document_.action() == u"添加" || document_.action() == u"修改")
        headerChoosing_.chooseFieldValue(ord, &sender);
}

void TFwcheck::moveOn(QWidget *from, int steps)
{
    if (from)
        from->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < steps; ++step)
        focusNextChild();
}

// Past the last header field the focus has left the fields of the scroll box:
// the next control in tab order is a bar button, or the order wrapped round.
// The settings button that stands next is disabled and cannot take the focus;
// a grid counts as a field, so the last field above the grids leads into it.
bool TFwcheck::focusPassedHeader() const
{
    const QWidget *now = focusWidget();
    return !now || !canvas_ || !canvas_->isAncestorOf(now);
}

} // namespace kalvo::client
