#pragma once
// Writing one settings row of `systemset` (of "health" or of an account set).

#include <QString>

namespace kalvo::db {

class Connection;

// Sets `f_value` of the row `mkey`/`name` (the name without regard to case),
// appending the row with the next id of `systemset` when it is missing.
void PutSettingsRow(Connection &connection, const QString &mkey, const QString &name, const QString &value);

} // namespace kalvo::db
