/*
 * Recolours editors from one event filter on the application, so no window has to register its
 * fields. On a polish or a read-only change the filter asks EditorReadOnly() about the widget, and
 * ShowReadOnly() then swaps the base brush in its palette. A property on the widget remembers
 * which ground it has.
 */
#include "platform/widgets/read_only_look.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kalvo::widgets {
namespace {

const char *const kGrounded = "kalvoReadOnlyGround";

// A read-only editor takes the ground of the window around it; one that turns
// editable again takes back the ground of a box.
void ShowReadOnly(QWidget &editor, bool readOnly)
{
    // An unset property reads as false, so an editable editor keeps its own palette until it first
    // turns read-only.
    if (editor.property(kGrounded).toBool() == readOnly)
        return;
    const QPalette around = editor.parentWidget() ? editor.parentWidget()->palette() : QApplication::palette(&editor);
    QPalette palette = editor.palette();
    palette.setBrush(QPalette::Base, readOnly ? around.brush(QPalette::Window) : around.brush(QPalette::Base));
    editor.setPalette(palette);
    editor.setProperty(kGrounded, readOnly);
}

class ReadOnlyLook : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::ReadOnlyChange) && watched->isWidgetType()) {
            auto &widget = static_cast<QWidget &>(*watched);
            if (const std::optional<bool> readOnly = EditorReadOnly(widget))
                ShowReadOnly(widget, *readOnly);
        }
        // The filter only looks on; the widget still handles the event.
        return false;
    }
};

} // namespace

std::optional<bool> EditorReadOnly(const QWidget &widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(&widget)) {
        // These inner line edits get the same events as free-standing ones; the empty answer keeps
        // them from being coloured apart from their owner.
        const QWidget *owner = edit->parentWidget();
        if (owner && (qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner)))
            return std::nullopt;
        return edit->isReadOnly();
    }
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(&widget))
        return memo->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(&widget))
        return text->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(&widget))
        return spin->isReadOnly();
    return std::nullopt;
}

void UseReadOnlyLook(QApplication &application)
{
    application.installEventFilter(new ReadOnlyLook(&application));
}

} // namespace kalvo::widgets

#include "read_only_look.moc"
