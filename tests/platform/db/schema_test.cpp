#include "platform/db/db_error.h"
#include "platform/db/schema.h"

#include <gtest/gtest.h>

using namespace kalvo;

TEST(Schema, ParsesTablesColumnsAndIndexes)
{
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
