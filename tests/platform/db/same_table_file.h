#pragma once
// Table files compared in tests: two files alike (the same table, columns and
// rows, every value of the same type and nullness), and a file's rows in short.

#include "platform/db/table_file.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kalvo::test {

inline void ExpectSameTableFile(const db::TableFile &got, const db::TableFile &expected)
{
    EXPECT_EQ(got.table, expected.table);
    ASSERT_EQ(got.rows.columns(), expected.rows.columns());
    ASSERT_EQ(got.rows.size(), expected.rows.size());
    for (qsizetype row = 0; row < expected.rows.size(); ++row) {
        for (qsizetype column = 0; column < expected.rows.columnCount(); ++column) {
            const QVariant &value = got.rows[row].value(column);
            const QVariant &wanted = expected.rows[row].value(column);
            EXPECT_EQ(value.typeId(), wanted.typeId()) << "row " << row << ", column " << column;
            EXPECT_EQ(value, wanted) << "row " << row << ", column " << column;
            EXPECT_EQ(value.isNull(), wanted.isNull()) << "row " << row << ", column " << column;
        }
    }
}

// "id name" of each row of the file, in its order.
inline QStringList IdsAndNames(const db::TableFile &file)
{
    QStringList rows;
    for (const db::Row row : file.rows)
        rows << QStringLiteral("%1 %2").arg(row.integer(u"id")).arg(row.text(u"name"));
    return rows;
}

} // namespace kalvo::test
