#pragma once
// Help by context. A widget names its help context with SetHelpContext (the
// query window's tabs "120" and "130", the exchange windows "190" …); F1 in a
// window opens the page of the context named nearest the focus, else the
// page of the window's class ("TFquery"), else the contents. The program's
// main makes one ContextHelp over its HelpDesk; the help buttons of the
// windows reach the same desk through ShowHelp.

#include <QObject>
#include <QString>

class QAbstractButton;
class QWidget;

namespace kalvo::help {

class HelpDesk;

class ContextHelp : public QObject
{
    Q_OBJECT

public:
    // Catches F1 in every window of the application while it lives.
    explicit ContextHelp(HelpDesk &desk);
    ~ContextHelp() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HelpDesk &desk_;
};

void SetHelpContext(QWidget *widget, const QString &context);
// The context of a window class: its class name without namespace ("TFquery").
QString ClassContext(const QMetaObject &windowClass);
// The context of `widget`: the one named on it or the nearest widget holding
// it, else the class name of its window without namespace.
QString HelpContextOf(const QWidget *widget);
// A help button "帮助(&H)": a click shows the page of the context it stands in.
void ShowHelpOnClick(QAbstractButton *button);
// Shows the page of `context` at the program's help desk; nothing while the
// program has none.
void ShowHelp(const QString &context);

} // namespace kalvo::help
