#pragma once
// Finding a settings row of `systemset` among the rows the client has read
// (with their `mkey`, `name` and `f_value`): by its group `mkey` exactly and
// by its `name` without regard to case, the rule the server's readers follow
// (platform/db/settings_row.h). The first such row counts.

#include "platform/db/row_set.h"

#include <QHash>

namespace kalvo::client {

// The index of that row in `rows`, or -1.
qsizetype SettingRowIndex(const db::RowSet &rows, const QString &mkey, const QString &name);
// Its `f_value`; "" without the row.
QString SettingText(const db::RowSet &rows, const QString &mkey, const QString &name);
// The `f_value` of each `name` as written among `rows` (of one group), the
// first row of a name counting.
QHash<QString, QString> SettingValuesByName(const db::RowSet &rows);

} // namespace kalvo::client
