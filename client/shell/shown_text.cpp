/*
 * Tries three widget classes in turn to read an input's text; a null widget fails each
 * qobject_cast and so also gives an empty text.
 */
#include "client/shell/shown_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kalvo::client {

QString ShownText(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return memo->toPlainText();
    return {};
}

} // namespace kalvo::client
