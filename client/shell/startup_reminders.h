#pragma once
// The reminders of the first activation after the login, switched on by the
// account set's settings rows (mkey "启动配置" and "启动显示", found by name
// without regard to case, on when the value is exactly "true"). Each one
// clicks a menu item or opens the query window with a condition line, after
// a silent right check; a reminder whose window is not there is passed over.

#include "client/core/account_settings.h"
#include "client/shell/window_registry.h"

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

struct Reminder {
    QString right;    // checked silently; empty: none
    QString item;     // the menu item clicked, or
    WindowCall query; // the query window opened
};

// The settings rows that the reminders read.
SettingsRows ReminderSettings();

// The reminders that `settings` switch on, in their order, for the business date `workDate` (yyyy-mm-dd).
// With the birthday reminder on, a lead that is not a whole number throws db::SettingNotANumber.
QList<Reminder> StartupReminders(const db::RowSet &settings, const QString &workDate);

} // namespace kalvo::client
