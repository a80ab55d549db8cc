/*
 * Ties a calendar, held in the button's menu, to a signal and to a text box. A click in the
 * calendar goes out as datePicked and from there into the box; typing goes the other way, through
 * ReadTypedDate() into the calendar.
 */
#include "platform/widgets/date_picker_button.h"

#include "platform/widgets/date_typing.h"
#include "platform/widgets/typed_date.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace kalvo::widgets {

DatePickerButton::DatePickerButton(QWidget *parent) : QToolButton(parent), calendar_(new QCalendarWidget)
{
    setArrowType(Qt::DownArrow);
    setPopupMode(QToolButton::InstantPopup);
    calendar_->setGridVisible(true);
    auto *menu = new QMenu(this);
    auto *holder = new QWidgetAction(menu);
    // The calendar was made without a parent; the action owns it from here on.
    holder->setDefaultWidget(calendar_);
    menu->addAction(holder);
    setMenu(menu);
    connect(calendar_, &QCalendarWidget::clicked, this, [this, menu](QDate date) {
        calendar_->setSelectedDate(date); // date() answers the date picked
        menu->close();
        Q_EMIT datePicked(date);
    });
}

QDate DatePickerButton::date() const
{
    return calendar_->selectedDate();
}

void DatePickerButton::setDate(QDate date)
{
    calendar_->setSelectedDate(date);
}

void DatePickerButton::pairWith(QLineEdit *box)
{
    DateTyping::attach(box);
    connect(this, &DatePickerButton::datePicked, box,
            [box](QDate date) { box->setText(date.toString(u"yyyy-MM-dd"_s)); });
    // A pick comes back here through setText(), but setDate() does not raise the calendar's
    // clicked signal, so the round ends. Half-typed text such as "2026-2-" has a fault and leaves
    // the calendar as it is.
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
        const TypedDate typed = ReadTypedDate(text);
        if (typed.fault == DateFault::None)
            setDate(QDate::fromString(typed.text, u"yyyy-MM-dd"_s));
    });
}

} // namespace kalvo::widgets
