#pragma once
// The drop-down part of a date picker beside a date box: a small button that
// opens a month calendar and reports the date picked.

#include <QDate>
#include <QToolButton>

class QCalendarWidget;
class QLineEdit;

namespace kalvo::widgets {

class DatePickerButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DatePickerButton(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(QDate date);
    // Makes `box` a date box (see DateTyping) whose picker this is: a picked
    // date is written into it as yyyy-mm-dd, and its date opens the calendar.
    void pairWith(QLineEdit *box);

Q_SIGNALS:
    void datePicked(QDate date);

private:
    QCalendarWidget *calendar_;
};

} // namespace kalvo::widgets
