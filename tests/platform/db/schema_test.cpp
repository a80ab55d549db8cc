/*
 * Checks the schema text parser on a small sample, then the account set's own schema and the field
 * catalogue made from it. No database is opened: every check reads parsed definitions in memory,
 * so a failure points at the schema text or at the code that turns it into tables and rows.
 */
#include "platform/db/db_error.h"
#include "platform/db/field_catalogue.h"
#include "platform/db/schema.h"

#include <QHash>
#include <gtest/gtest.h>

namespace schema_test {

using namespace kalvo;

TEST(Schema, ParsesTablesColumnsAndIndexes)
{
    // The `unique` line counts as an index, while the `sql` line is kept whole as a statement
    // although it creates an index, so each list below holds one entry.
    const db::SchemaDef schema = db::ParseSchema(
        "# comment\ntable t\nid integer key 标识\nname text(70) 名称\namount float\n\nunique t (id, name)\n"
        "sql CREATE INDEX x ON t (lower(name))\n");
    ASSERT_EQ(schema.tables.size(), 1);
    const db::TableDef &t = schema.tables[0];
    ASSERT_EQ(t.columns.size(), 3);
    EXPECT_TRUE(t.columns[0].key);
    EXPECT_EQ(t.columns[1].size, 70);
    EXPECT_EQ(t.columns[1].caption, "名称");
    EXPECT_EQ(t.columns[2].type, db::ColumnType::Float);
    EXPECT_EQ(schema.indexes.size(), 1);
    EXPECT_EQ(schema.statements.size(), 1);
    EXPECT_THROW(db::ParseSchema("table t\nid wrongtype\n"), db::DbError);
    // A column line needs a table line before it; without one the parser throws.
    EXPECT_THROW(db::ParseSchema("id integer\n"), db::DbError);
}

TEST(Schema, AccountSetHasItsTwentyThreeTables)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    EXPECT_EQ(schema.tables.size(), 23);
    // userinfo begins with id, number, name: the attendance grid is filled by position.
    const db::TableDef *users = schema.table(u"userinfo");
    ASSERT_TRUE(users);
    EXPECT_EQ(users->columns[0].name, "id");
    EXPECT_EQ(users->columns[1].name, "number");
    EXPECT_EQ(users->columns[2].name, "name");
    // The card fields exist on both sides of the copy between customer and maincheck.
    for (const char16_t *column : {u"ABC72", u"ABC85", u"ABC142", u"ABC145", u"radd", u"yt"}) {
        EXPECT_TRUE(schema.table(u"customer")->column(column));
        EXPECT_TRUE(schema.table(u"maincheck")->column(column));
    }
}

TEST(FieldCatalogue, TextColumnsCarryTheirSize)
{
    const db::TsvRows rows = db::FieldCatalogueRows(db::AccountSetSchema());
    // Cells are found by heading, so the catalogue's columns may change order but not names.
    const qsizetype table = rows.columns.indexOf("etname"), field = rows.columns.indexOf("efname"),
                    type = rows.columns.indexOf("ftype"), size = rows.columns.indexOf("fsize");
    QHash<QString, QStringList> catalogue;
    for (const QStringList &row : rows.rows)
        catalogue.insert(row[table] + "." + row[field], {row[type], row[size]});
    EXPECT_EQ(catalogue.value("systemparam.pvalue"), (QStringList{"字符型", "255"}));
    EXPECT_EQ(catalogue.value("customer.name"), (QStringList{"字符型", "50"}));
    // A column without a size has an empty cell, not a zero.
    EXPECT_EQ(catalogue.value("customer.ysmoney"), (QStringList{"实型", QString()}));
}

} // namespace schema_test
