#pragma once
// The text an entry window's input shows: an edit's, a list's current item,
// a memo's; empty for any other widget.

#include <QString>

class QWidget;

namespace kalvo::client {

QString ShownText(const QWidget *widget);

} // namespace kalvo::client
