#pragma once
// Reading and writing the settings rows of `systemset` (of "health" or of an
// account set). A row is found by its group `mkey` exactly and by its `name`
// without regard to case: the names are the programs' own, no two of one
// group differ only by case, and the counter rows are kept unique so by an
// index on (mkey, lower(name)).

#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::db {

class Connection;

// The condition that finds a settings row; it binds `mkey`, then `name`.
inline const QString kSettingsRowMatch = QStringLiteral("mkey = ? AND lower(name) = lower(?)");

// The value of the first row (in id order) with that group and name, or nullopt.
std::optional<QString> SettingValue(Connection &connection, const QString &mkey, const QString &name);
// Whether that row exists and holds exactly "true".
bool SettingIsTrue(Connection &connection, const QString &mkey, const QString &name);
// The names of the rows of a group, in id order.
QStringList SettingNames(Connection &connection, const QString &mkey);

// Sets `f_value` of the row `mkey`/`name`, appending the row with the next id
// of `systemset` when it is missing.
void PutSettingsRow(Connection &connection, const QString &mkey, const QString &name, const QString &value);

} // namespace kalvo::db
