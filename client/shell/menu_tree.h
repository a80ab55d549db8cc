#pragma once
// The items of the main window's menus: the main menu "MainMenu1" and the
// goods pop-up menu "PopupMenu1", in component order (the pop-up menu first).
// Captions are an interface: the work chooser finds items by caption, and
// right names are formed from them. Separators have the caption "-".

#include <QKeySequence>
#include <QList>
#include <QString>

namespace kalvo::client {

inline const QString kMainMenu = QStringLiteral("MainMenu1");
inline const QString kPopupMenu = QStringLiteral("PopupMenu1");

struct MenuEntry {
    QString name;
    QString caption;
    QString parent; // kMainMenu, kPopupMenu or the name of a submenu
    bool hidden = false;
    QKeySequence shortcut = {};
};

const QList<MenuEntry> &MenuTree();
bool IsSeparator(const MenuEntry &entry);

} // namespace kalvo::client
