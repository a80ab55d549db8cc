/*
 * Answers F1 and help buttons by gathering contexts, nearest first, and handing them to the
 * HelpDesk, which picks the page. ContextHelp filters the application's events and sets
 * programDesk while it lives; ShowHelp reaches the desk through that pointer.
 */
#include "platform/help/context_help.h"

#include "platform/help/help_desk.h"
#include "platform/help/help_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kalvo::help {
namespace {

const char *const kContextProperty = "helpContext";
HelpDesk *programDesk = nullptr;

bool IsF1(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
}

} // namespace

ContextHelp::ContextHelp(HelpDesk &desk) : desk_(desk)
{
    programDesk = &desk_;
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp()
{
    programDesk = nullptr;
}

bool ContextHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsF1(event) || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    // F1 in the help window itself is let through, so it does not replace the page being read.
    if (qobject_cast<const HelpWindow *>(widget->window()))
        return false;
    desk_.show(HelpContextsOf(widget));
    return true;
}

void SetHelpContext(QWidget *widget, const QString &context)
{
    widget->setProperty(kContextProperty, context);
}

QStringList HelpContextsOf(const QWidget *widget)
{
    QStringList contexts;
    while (widget) {
        const QWidget *window = widget->window();
        // Stops at the window, since its parent belongs to the opener, which the next turn of the
        // outer loop takes up.
        for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            const QString context = w->property(kContextProperty).toString();
            if (!context.isEmpty())
                contexts << context;
        }
        contexts << ClassContext(*window->metaObject()) << window->windowTitle();
        const QWidget *opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        // Resumes where the opener's focus last was, so a message box raised over a tab marked
        // "120" also yields "120". A window without a parent ends the loop.
        widget = opener && opener->focusWidget() ? opener->focusWidget() : opener;
    }
    return contexts;
}

QString ClassContext(const QMetaObject &windowClass)
{
    const QString className = QString::fromLatin1(windowClass.className());
    // Without a colon lastIndexOf gives -1 and the whole name is kept; "kalvo::help::HelpWindow"
    // gives "HelpWindow".
    return className.mid(className.lastIndexOf(u':') + 1);
}

void ShowHelpOnClick(QAbstractButton *button)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [button] { ShowHelp(HelpContextsOf(button)); });
}

void ShowHelp(const QStringList &contexts)
{
    if (programDesk)
        programDesk->show(contexts);
}

} // namespace kalvo::help
