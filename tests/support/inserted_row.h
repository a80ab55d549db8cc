#pragma once
// A fixture row written straight into an account set: the next id of the
// table's counter and the named columns, every other column left to its
// default.

#include "platform/db/connection.h"
#include "platform/db/counters.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace kalvo::test {

using ColumnValues = QList<std::pair<QString, QVariant>>;

// The new row's id.
inline qint64 InsertRow(db::Connection &set, const QString &table, const ColumnValues &values)
{
    const qint64 id = db::NextTableId(set, table);
    QStringList columns{QStringLiteral("id")};
    QVariantList params{id};
    for (const auto &[column, value] : values) {
        columns << column;
        params << value;
    }
    set.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                params);
    return id;
}

} // namespace kalvo::test
