/*
 * Checks a date box through an event filter that lives as a child of the box. Losing the focus
 * leads to settle(), which reads the text and either rewrites it in the standard form or shows the
 * fault and queues the focus to return. settleAll() runs the same check without a focus change.
 */
#include "platform/widgets/date_typing.h"

#include "platform/ui/prompter.h"
#include "platform/widgets/typed_date.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace kalvo::widgets {

DateTyping::DateTyping(QLineEdit *box, bool monthDay) : QObject(box), box_(box), monthDay_(monthDay)
{
    box->setReadOnly(false);
    box->installEventFilter(this);
}

DateTyping *DateTyping::attach(QLineEdit *box, bool monthDay)
{
    return new DateTyping(box, monthDay);
}

DateTyping *DateTyping::of(const QLineEdit *box)
{
    // The constructor made the box the parent, so the typing is found among its direct children
    // and goes when the box goes.
    return box ? box->findChild<DateTyping *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool DateTyping::settleAll(const QWidget &root)
{
    for (DateTyping *typing : root.findChildren<DateTyping *>())
        if (!typing->settle())
            return false;
    return true;
}

bool DateTyping::settle()
{
    if (box_->isReadOnly() || settling_)
        return true;
    const TypedDate date = ReadTypedDate(box_->text(), monthDay_);
    if (date.fault == DateFault::None) {
        if (date.text != box_->text()) {
            // Selecting and inserting counts as an edit by the user, so textEdited is emitted and
            // undo still works; setText() would give neither.
            box_->selectAll();
            box_->insert(date.text);
        }
        return true;
    }
    settling_ = true;
    ui::ShowMessage(DateFaultMessage(date, monthDay_));
    settling_ = false;
    // After the focus change that left the box has run its course.
    QTimer::singleShot(0, box_, [box = box_] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
    return false;
}

bool DateTyping::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    // A window change or the calendar's pop-up is no leaving of the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        settle();
    // The box still needs the event for its own focus handling.
    return false;
}

} // namespace kalvo::widgets
