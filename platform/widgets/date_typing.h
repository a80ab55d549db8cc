#pragma once
// The typing side of a date box: the box takes typed dates (see
// typed_date.h) and, when it is left, shows what was typed as yyyy-mm-dd, or
// names what is wrong and takes the focus back.

#include <QObject>

class QLineEdit;
class QWidget;

namespace kalvo::widgets {

class DateTyping : public QObject
{
    Q_OBJECT
public:
    // Makes `box` editable and checks it whenever the focus leaves it. With
    // `monthDay` a month and day alone pass too.
    static DateTyping *attach(QLineEdit *box, bool monthDay = false);
    // The typing of `box`, or nullptr for a box that is no date box.
    static DateTyping *of(const QLineEdit *box);
    // Settles every date box under `root`: false at the first one that holds
    // no date, whose fault has then been shown and which has the focus.
    static bool settleAll(const QWidget &root);

    // Shows the box's date as yyyy-mm-dd, as if typed so (an edit the box's
    // owner sees); true when the box holds a date or nothing, else shows the fault.
    bool settle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DateTyping(QLineEdit *box, bool monthDay);

    QLineEdit *box_;
    bool monthDay_;
    bool settling_ = false; // a fault's box takes the focus away: no second check then
};

} // namespace kalvo::widgets
