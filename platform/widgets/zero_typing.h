#pragma once
// The typing side of a number box that shows a zero: the first digit (or
// minus sign) typed replaces the zero wherever the cursor stands, so typing
// 30 into "0" gives "30", not "030" or "300". A decimal point goes after
// the zero as usual ("0.5").

#include <QObject>

class QLineEdit;

namespace kalvo::widgets {

class ZeroTyping : public QObject
{
    Q_OBJECT
public:
    static ZeroTyping *attach(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ZeroTyping(QLineEdit *box);

    QLineEdit *box_;
};

} // namespace kalvo::widgets
