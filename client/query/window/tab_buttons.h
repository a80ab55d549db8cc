#pragma once
// The flat text buttons of the query window's two tabs.

class QString;
class QToolButton;
class QWidget;

namespace kalvo::client {

QToolButton *TabButton(QWidget *tab, const QString &name, const QString &caption);

} // namespace kalvo::client
