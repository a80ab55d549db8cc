#pragma once
// What a statement hands its caller row by row when the caller keeps the
// values as its own (records), rather than a RowSet: the result's columns and
// one row's values in their order. The visitor runs while the statement steps
// and runs no statement on its connection.

#include "platform/db/column.h"

#include <QList>
#include <QVariantList>
#include <functional>

namespace kalvo::db {

using RowVisitor = std::function<void(const QList<Column> &columns, QVariantList values)>;

} // namespace kalvo::db
