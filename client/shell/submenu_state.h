#pragma once
// A menu that offers nothing does not open: its entry (in the menu bar or in
// its parent menu) is enabled only while one of its items is visible and
// enabled. It follows the items as they change, whoever disables them (a
// command whose window is not registered, an operator's rights), and nested
// menus pass their state on to their parents.

class QMenu;

namespace kalvo::client {

// Makes `menu`'s entry follow its items from now on; call it once all its items are there.
void FollowItems(QMenu &menu);

} // namespace kalvo::client
