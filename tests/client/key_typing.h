#pragma once
// Typing into a widget key by key, as a clerk does, for window tests.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace kalvo::test {

// Sends one key press per character of `text` (digits, letters, "-", "." …) to `widget`.
inline void TypeKeys(QWidget &widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
    }
}

// Sends one press of `key` (a Qt::Key) to `widget`.
inline void PressKey(QWidget &widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Sends Enter to `widget`.
inline void PressReturn(QWidget &widget)
{
    PressKey(widget, Qt::Key_Return);
}

} // namespace kalvo::test
