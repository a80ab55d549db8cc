#pragma once
// Help by context. A widget names its help context with SetHelpContext (the
// query window's tabs "120" and "130", the exchange windows "190" …); F1 in a
// window opens the page of the first context the guide knows among, in turn:
// the contexts named nearest the focus, the window's class ("TFquery"), the
// window's caption (the run-time dialogs, whose class is the same for all: a
// TFdialog's mode "用户登录", a file dialog's "数据备份"), and then the same
// for the window that opened it, from where its focus was (a message box
// leads to the section of the window that raised it); else the contents.
// The program's main makes one ContextHelp over its HelpDesk; the help
// buttons of the windows reach the same desk through ShowHelp.

#include <QObject>
#include <QString>
#include <QStringList>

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
// The contexts of `widget`, nearest first, as F1 looks for them.
QStringList HelpContextsOf(const QWidget *widget);
// A help button "帮助(&H)": a click shows the page of the context it stands in.
void ShowHelpOnClick(QAbstractButton *button);
// Shows the page of the first of `contexts` the guide knows at the program's
// help desk; nothing while the program has none.
void ShowHelp(const QStringList &contexts);

} // namespace kalvo::help
