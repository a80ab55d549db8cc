#pragma once
// The index of a column by its name without regard to case, for the records
// that look their columns up by name on every read and write: an
// open-addressed table over the lower-case names with a cheap hash, as a
// column's name is a few characters and a layout a few dozen columns.

#include "platform/db/column.h"

#include <QStringList>
#include <vector>

namespace kalvo::db {

class ColumnsByName
{
public:
    explicit ColumnsByName(const QList<Column> &columns);
    // Index of the first column of that name, or -1; a name in lower case, as
    // callers write them, is found without a copy.
    qsizetype find(QStringView name) const;

private:
    qsizetype findLower(QStringView name) const;
    size_t slotOf(QStringView name) const;

    QStringList names_;          // lower case, in column order
    std::vector<qint32> slots_;  // a column's index, or -1; a power of two, at least twice the columns
};

} // namespace kalvo::db
