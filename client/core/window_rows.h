#pragma once
// Rows handed back by a window through its result fields: a JSON array of
// objects, one a row, column name → text, null for NULL. The chooser writes
// them ("ChosenRows"); its callers read them back as a RowSet, whose columns
// are found without regard to letter case.

#include "platform/db/row_set.h"

namespace kalvo::client {

QString RowsAsJson(const db::RowSet &rows);
// Every column is text, in the order of the first row's names; a text that
// is no such array gives no rows.
db::RowSet RowsFromJson(const QString &json);

} // namespace kalvo::client
