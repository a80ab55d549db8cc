/*
 * Maps store names to column positions through a case-folded hash.
 */
#include "client/query/reports/store_columns.h"

namespace kalvo::client {

StoreColumns::StoreColumns(const QStringList &storeNames)
{
    for (const QString &name : storeNames) {
        if (name.isEmpty() || byFoldedName_.contains(name.toCaseFolded()))
            continue;
        // The size before the append is the new column's index: "North", "", "NORTH", "South" give
        // "tNorth" at 0 and "tSouth" at 1.
        byFoldedName_.insert(name.toCaseFolded(), names_.size());
        names_ << u't' + name;
    }
}

qsizetype StoreColumns::indexOf(const QString &storeName) const
{
    return byFoldedName_.value(storeName.toCaseFolded(), -1);
}

QString StoreColumns::columnOf(const QString &efname) const
{
    const qsizetype index = indexOf(efname.mid(1));
    return index < 0 ? QString() : names_[index];
}

} // namespace kalvo::client
