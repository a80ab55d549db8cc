/*
 * Builds a flat text button through the shared `FlatButton` and makes the tab its parent and
 * owner.
 */
#include "client/query/window/tab_buttons.h"

#include "client/masterdata/list_view.h"

#include <QToolButton>

namespace kalvo::client {

QToolButton *TabButton(QWidget *tab, const QString &name, const QString &caption)
{
    QToolButton *button = FlatButton(name, caption);
    button->setParent(tab);
    return button;
}

} // namespace kalvo::client
