/*
 * Enables a menu's entry while the menu has a visible, enabled item that is not a separator.
 */
#include "client/shell/submenu_state.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace kalvo::client {
namespace {

bool OffersAnItem(const QMenu &menu)
{
    const QList<QAction *> items = menu.actions();
    return std::any_of(items.cbegin(), items.cend(), [](const QAction *item) {
        return !item->isSeparator() && item->isVisible() && item->isEnabled();
    });
}

} // namespace

void FollowItems(QMenu &menu)
{
    const auto follow = [&menu] { menu.menuAction()->setEnabled(OffersAnItem(menu)); };
    // Items added later are not connected. With the menu as context, the connections end when it
    // is destroyed.
    for (const QAction *item : menu.actions())
        QObject::connect(item, &QAction::changed, &menu, follow);
    follow();
}

} // namespace kalvo::client
