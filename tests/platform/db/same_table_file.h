#pragma once
// Two table files alike: the same table, columns and rows, every value of the
// same type and nullness.

#include "platform/db/table_file.h"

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

} // namespace kalvo::test
