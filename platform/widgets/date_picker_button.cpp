#include "platform/widgets/date_picker_button.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QWidgetAction>

namespace kalvo::widgets {

DatePickerButton::DatePickerButton(QWidget *parent) : QToolButton(parent), calendar_(new QCalendarWidget)
{
    setArrowType(Qt::DownArrow);
    setPopupMode(QToolButton::InstantPopup);
    calendar_->setGridVisible(true);
    auto *menu = new QMenu(this);
    auto *holder = new QWidgetAction(menu);
    holder->setDefaultWidget(calendar_);
    menu->addAction(holder);
    setMenu(menu);
    connect(calendar_, &QCalendarWidget::clicked, this, [this, menu](QDate date) {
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

} // namespace kalvo::widgets
