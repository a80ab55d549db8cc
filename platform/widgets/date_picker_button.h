#pragma once
// The drop-down part of a date picker beside a read-only date box: a small
// button that opens a month calendar and reports the date picked.

#include <QDate>
#include <QToolButton>

class QCalendarWidget;

namespace kalvo::widgets {

class DatePickerButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DatePickerButton(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(QDate date);

Q_SIGNALS:
    void datePicked(QDate date);

private:
    QCalendarWidget *calendar_;
};

} // namespace kalvo::widgets
