// Guards the layout rows shipped in data/layout: every entry names tables that
// exist, every field row names columns of those tables, and every query
// definition runs on an empty account set.

#include "common/split_text.h"
#include "platform/db/schema.h"
#include "platform/db/settings_database.h"
#include "server/accountset/account_set_template.h"
#include "tests/support/test_databases.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

struct LayoutFixture {
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> settings = db::OpenSettingsDatabase(folder.path());
};

LayoutFixture &Layout()
{
    static LayoutFixture fixture;
    return fixture;
}

// The tables behind each entry ("主表名" and "细表名" rows).
QMap<QString, QStringList> EntryTables()
{
    QMap<QString, QStringList> tables;
    for (const db::Row &row : Layout().settings->query(
             "SELECT wname, etname FROM writeset WHERE setname IN ('主表名', '细表名') ORDER BY id"))
        tables[row.text(u"wname")] << row.text(u"etname");
    return tables;
}

} // namespace

TEST(LayoutData, EveryEntryHasItsTables)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    const QMap<QString, QStringList> tables = EntryTables();
    EXPECT_GT(tables.size(), 40);
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const QString &table : *it)
            EXPECT_TRUE(schema.table(table)) << it.key().toStdString() << ": " << table.toStdString();
    for (const char *entry : {"进货单录入", "零售单录入", "会计凭证录入", "零售客户录入", "商品录入", "期初借进商品录入", "工资录入"})
        EXPECT_TRUE(tables.contains(entry)) << entry;
}

TEST(LayoutData, EveryFieldRowNamesColumnsOfItsTables)
{
    const db::SchemaDef &schema = db::AccountSetSchema();
    const QMap<QString, QStringList> tables = EntryTables();
    const auto hasColumn = [&](const QString &table, const QString &column) {
        const db::TableDef *t = schema.table(table);
        return t && t->column(column);
    };
    for (const db::Row &row : Layout().settings->query(
             "SELECT wname, setname, etname, efname FROM writeset WHERE setname IN ('主表字段', '细表字段')")) {
        const QString wname = row.text(u"wname");
        const bool lines = row.text(u"setname") == u"细表字段"_s;
        const QStringList owners = tables.value(wname);
        const QString recordTable = lines ? owners.value(1) : owners.value(0);
        const QStringList triple = SplitText(row.text(u"efname"), ",");
        const std::string what = (wname + u' ' + row.text(u"efname")).toStdString();
        if (triple.size() == 3) {
            EXPECT_TRUE(hasColumn(row.text(u"etname"), triple[0])) << what;
            EXPECT_TRUE(hasColumn(recordTable, triple[1])) << what;
            EXPECT_TRUE(hasColumn(row.text(u"etname"), triple[2])) << what;
        } else {
            EXPECT_TRUE(hasColumn(recordTable, row.text(u"efname"))) << what;
        }
    }
}

class QueryDefinitionTest : public testing::TestWithParam<db::Engine>
{
};

TEST_P(QueryDefinitionTest, EveryDefinitionRunsOnAnEmptyAccountSet)
{
    KALVO_REQUIRE_ENGINE(GetParam());
    test::ScratchDatabase scratch(GetParam());
    auto c = scratch.connect();
    server::FillNewAccountSet(*c);
    db::Connection &settings = *Layout().settings;
    for (const db::Row &def : settings.query("SELECT DISTINCT rname FROM readset")) {
        const QString rname = def.text(u"rname");
        QStringList from, select, where, tail;
        for (const db::Row &row : settings.query("SELECT setname, etname, efname, qstring FROM readset "
                                                 "WHERE rname = ? ORDER BY ord, id", {rname})) {
            const QString part = row.text(u"setname");
            if (part == u"查询表名"_s)
                from << row.text(u"etname");
            else if (part == u"查询结果"_s && !row.text(u"efname").contains(QLatin1String("truth-")))
                select << row.text(u"efname");
            else if (part == u"查询条件"_s && !row.text(u"qstring").isEmpty())
                where << row.text(u"qstring");
            else if (part == u"分组"_s || part == u"排序"_s)
                tail << row.text(u"qstring");
        }
        if (from.isEmpty() || from.contains(QStringLiteral("readtemp")) || select.isEmpty())
            continue; // scratch-table definitions are filled by the client's own reports
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1=1 %3 %4")
                                .arg(select.join(u','), from.join(u','), where.join(u' '), tail.join(u' '));
        EXPECT_NO_THROW(c->query(sql)) << rname.toStdString() << ": " << sql.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryDefinitionTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// The chooser lists: one table, a hidden key first (no caption, width -1,
// `ord` 0), shown columns from `ord` 1, every column named with its table.
TEST(LayoutData, ChooserListsFollowTheirConventions)
{
    db::Connection &settings = *Layout().settings;
    const QStringList modes{u"零售客户选择"_s, u"批发客户选择"_s, u"供货商选择"_s, u"商品选择"_s,
                            u"员工选择"_s,     u"分店仓库选择"_s, u"科目选择"_s,   u"应收单据选择"_s,
                            u"应付单据选择"_s, u"短信选择"_s};
    for (const QString &mode : modes) {
        const std::string what = mode.toStdString();
        const db::RowSet tables = settings.query("SELECT etname FROM readset WHERE rname = ? AND setname = '查询表名'", {mode});
        ASSERT_EQ(tables.size(), 1) << what;
        const QString table = tables.first().text(u"etname");
        const db::RowSet columns = settings.query(
            "SELECT efname, cfname, ord, ifr, width FROM readset WHERE rname = ? AND setname = '查询结果' ORDER BY ord, id",
            {mode});
        ASSERT_GE(columns.size(), 2) << what;
        for (const db::Row &column : columns) {
            const qint64 ord = column.integer(u"ord");
            EXPECT_EQ(column.text(u"ifr"), u"true"_s) << what;
            EXPECT_TRUE(column.text(u"efname").startsWith(table + u'.')) << what << " " << ord;
            EXPECT_EQ(column.text(u"cfname").isEmpty(), ord == 0) << what << " " << ord;
            EXPECT_EQ(column.integer(u"width") == -1, ord == 0) << what << " " << ord;
            EXPECT_EQ(ord, column.index()) << what;
        }
        EXPECT_EQ(columns.first().text(u"efname"), table + u".id"_s) << what;
    }
    const db::RowSet goods = settings.query(
        "SELECT cfname FROM readset WHERE rname = '商品选择' AND setname = '查询结果' AND ord > 0 ORDER BY ord");
    QStringList captions;
    for (const db::Row &row : goods)
        captions << row.text(u"cfname");
    EXPECT_EQ(captions, (QStringList{u"选否"_s, u"编号"_s, u"全名"_s})) << "the stock join fills exactly these";
}
