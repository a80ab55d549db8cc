#pragma once
// The client's own login settings, rows of `systemset` in "health" under
// mkey "登录设置" (found by name without regard to case):
//   "登录时先选择帐套"    "true" (any case): choose the account set before the login
//   "上次登录时所选帐套"  the account set chosen last, preselected in the choice

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

struct LoginSettings {
    QString lastChosenSet; // empty when the row is missing
    QString chooseSetFirst;
};

LoginSettings ReadLoginSettings(db::Connection &health);
bool ChoosesSetFirst(const LoginSettings &settings);

// Stores both values: a row that differs is updated, a missing one is
// appended with its id from the table's counter, all in one write transaction.
void StoreLoginSettings(db::Connection &health, const LoginSettings &settings);

} // namespace kalvo::client
