// ConditionToSql on the condition fields of one query definition: every
// operator word, brackets, connectors, lookups, the lens casts, aggregates
// going to HAVING, empty values, and malformed texts answering false.

#include "client/core/condition_to_sql.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace condition_to_sql_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Checks how a typed condition becomes the texts for WHERE and HAVING, with a settings database
// that holds the field definitions. The fixture's constructor fills readset with the fields of
// this query, one row of another query and a small lookup table. ConditionToSql reads the
// definitions there and leaves the typed values in the content column. One test walks a table of
// texts and results, one reads the stored values back, and one runs a result on real rows.
const QString kSqlQuery = u"测试查询"_s;

// GoogleTest builds a new fixture for each test, so each gets its own folder and database, and
// content stored by one test cannot reach another.
class ConditionFixture : public testing::Test
{
protected:
    ConditionFixture()
    {
        // Caption, SQL expression, lookup table. For a lookup the expression has three parts: the
        // column searched, the column compared and the column that gives the value. So 客户 [等于]
        // '张三' finds partners.name = '张三', takes its id 7 and compares maincheck.customerid='7'.
        // The sum and avg fields are there for HAVING.
        const QList<QStringList> fields = {
            {u"商品名称"_s, u"goods.name"_s, {}},
            {u"数量"_s, u"detailcheck.number"_s, {}},
            {u"金额合计"_s, u"sum(detailcheck.je)"_s, {}},
            {u"平均价"_s, u"avg(detailcheck.price)"_s, {}},
            {u"屈光度"_s, u"goods.qgd"_s, {}},
            {u"客户"_s, u"name,maincheck.customerid,id"_s, u"partners"_s},
            {u"应收款"_s, u"customer.ysmoney"_s, {}},
            {u"应收上限"_s, u"customer.yssx"_s, {}},
            {u"Barcode"_s, u"goods.number"_s, {}},
            {QString(), u"goods.id"_s, {}},
        };
        int ord = 0;
        // Each row starts with the content 'old', so a test can tell a field that was cleared from
        // one that was never touched. ord counts from 1 in list order.
        for (const QStringList &f : fields)
            health->execute(u"INSERT INTO readset (rname, setname, cfname, efname, etname, ord, content) "
                            "VALUES (?, '查询条件', ?, ?, ?, ?, 'old')"_s,
                            {kSqlQuery, f[0], f[1], f[2], ++ord});
        // Has the same caption as a field of the tested query but belongs to another one; its
        // content must survive a translation.
        health->execute(u"INSERT INTO readset (rname, setname, cfname, efname, content) "
                        "VALUES ('别的查询', '查询条件', '商品名称', 'goods.name', 'kept')"_s);
        health->executeDirect(u"CREATE TABLE partners (id integer, name text)"_s);
        health->execute(u"INSERT INTO partners VALUES (7, '张三')"_s);
    }

    // Expects the row to exist. A null content and an empty one look the same to callers, as
    // QString() compares equal to an empty string.
    QString content(const QString &caption, const QString &query = kSqlQuery)
    {
        return health->query(u"SELECT content FROM readset WHERE rname = ? AND cfname = ?"_s, {query, caption})
            .first()
            .text(0);
    }

    // Declared before the connection: the folder must exist when the database is opened, and it is
    // removed only after the connection has been destroyed.
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder.path());
};

// The malformed cases leave `where` and `having` null, since only the answer false is checked for
// them.
struct SqlCase {
    const char *text;
    bool translated;
    const char *where;
    const char *having;
};

// Blanks in the results count, such as the one before each term and the one after "is null". A
// connector survives only if its own side already has a term: in 数量 [大于] 1 [并且] 金额合计 [大于] 100 [或者]
// 数量 [小于] 0 the 并且 leads to the first HAVING term and is dropped, while 或者 joins the two WHERE
// terms. A connector at the very end is accepted, but one followed by a blank is refused.
const SqlCase kCases[] = {
    // Operator words.
    {"商品名称 [包含] '镜'", true, " goods.name like '%镜%'", ""},
    {"商品名称 [不包含] '镜'", true, " goods.name not like '%镜%'", ""},
    {"数量 [小于等于] 5", true, " detailcheck.number<=5", ""},
    {"数量 [小于] 5", true, " detailcheck.number<5", ""},
    {"数量 [等于] 5", true, " detailcheck.number=5", ""},
    {"数量 [不等于] 5", true, " detailcheck.number<>5", ""},
    {"数量 [大于] 5", true, " detailcheck.number>5", ""},
    {"数量 [大于等于] -1.5e2", true, " detailcheck.number>=-1.5e2", ""},
    {"商品名称 [为空或为零]", true, " goods.name is null ", ""},
    {"金额合计 [为空或为零]", true, "", " sum(detailcheck.je) is null"},
    {"商品名称 [不为空]", true, " goods.name is not null ", ""},
    // Blanks and line breaks around the parts are ignored.
    {"  数量\n[ 大于 ]\n 5 ", true, " detailcheck.number>5", ""},
    // Connectors, on each side only between conditions of that side.
    {"数量 [大于] 1 [或者] 数量 [小于] 0", true, " detailcheck.number>1 or detailcheck.number<0", ""},
    {"商品名称 [不为空] [并且] 数量 [大于] 1", true, " goods.name is not null  and detailcheck.number>1", ""},
    {"金额合计 [大于] 100 [并且] 商品名称 [包含] 'a'", true, " goods.name like '%a%'", " sum(detailcheck.je)>100"},
    {"数量 [大于] 1 [并且] 金额合计 [大于] 100 [或者] 数量 [小于] 0", true,
     " detailcheck.number>1 or detailcheck.number<0", " sum(detailcheck.je)>100"},
    {"平均价 [大于] 3 [并且] 金额合计 [小于] 9", true, "", " avg(detailcheck.price)>3 and sum(detailcheck.je)<9"},
    {"数量 [大于] 1 [并且]", true, " detailcheck.number>1", ""},
    // Brackets.
    {"(数量 [大于] 1 [或者] 商品名称 [等于] 'x')", true, "( detailcheck.number>1 or goods.name='x')", ""},
    {"(商品名称 [等于] 'x') [并且] 数量 [大于] 1", true, "( goods.name='x') and detailcheck.number>1", ""},
    {"商品名称 [等于] 'a)'", true, " goods.name='a)'", ""},
    // Quoted values: literals with quotes doubled, or the field a caption names.
    {"商品名称 [等于] 'O'Brien'", true, " goods.name='O''Brien'", ""},
    {"商品名称 [包含] ''", true, " goods.name like '%%'", ""},
    {"应收款 [大于] 应收上限", true, " customer.ysmoney>customer.yssx", ""},
    {"应收款 [大于] '应收上限'", true, " customer.ysmoney>customer.yssx", ""},
    {"barcode [等于] '6901'", true, " goods.number='6901'", ""},
    // Lens fields compare as numbers; lookups compare the looked-up value.
    {"屈光度 [大于] -2.5", true, " cast(goods.qgd as float)>-2.5", ""},
    {"客户 [等于] '张三'", true, " maincheck.customerid='7'", ""},
    {"客户 [包含] '张三'", true, " maincheck.customerid like '%7%'", ""},
    {"客户 [等于] '无此人'", true, " maincheck.customerid=''", ""},
    {"", true, "", ""},
    // Malformed texts.
    {"数量 [大于] 1 [并且] ", false, nullptr, nullptr},
    {"数量 大于 1", false, nullptr, nullptr},
    {"数量 [大于 1", false, nullptr, nullptr},
    {"无此字段 [等于] 1", false, nullptr, nullptr},
    {"数量 [约等于] 1", false, nullptr, nullptr},
    {"数量 [大于] 1 [还有] 数量 [小于] 3", false, nullptr, nullptr},
    {"数量 [大于] 1 [并且 数量 [小于] 3", false, nullptr, nullptr},
    {"商品名称 [等于] abc", false, nullptr, nullptr},
    {"数量 [等于] 1 or 1=1", false, nullptr, nullptr},
    {"商品名称 [等于] 'abc", false, nullptr, nullptr},
    {"数量 [大于]", false, nullptr, nullptr},
    {"数量 [不为空] 5", false, nullptr, nullptr},
    {"(数量 [大于] 1", false, nullptr, nullptr},
    {"数量 [大于] 1)", false, nullptr, nullptr},
    {"   ", false, nullptr, nullptr},
};

TEST_F(ConditionFixture, TranslatesEachCase)
{
    for (const SqlCase &c : kCases) {
        // Both texts start filled, so a case that expects an empty side also proves that the old
        // text was overwritten.
        QString where = u"stale"_s;
        QString having = u"stale"_s;
        const bool translated = client::ConditionToSql(QString::fromUtf8(c.text), where, kSqlQuery, having, *health);
        EXPECT_EQ(translated, c.translated) << c.text;
        // Skips the texts when either answer is false: the expected ones may be null, and a wrong
        // answer is already reported above.
        if (c.translated && translated) {
            EXPECT_EQ(where, QString::fromUtf8(c.where)) << c.text;
            EXPECT_EQ(having, QString::fromUtf8(c.having)) << c.text;
        }
    }
}

TEST_F(ConditionFixture, StoresTheTypedValuesOfTheFieldsUsed)
{
    QString where, having;
    // The values are stored as typed, not as translated: O'Brien keeps its single quote, and 客户
    // keeps the name 张三, not the id 7.
    ASSERT_TRUE(client::ConditionToSql(u"商品名称 [包含] 'O'Brien' [并且] 数量 [大于] 1 [并且] 客户 [等于] '张三'"_s,
                                       where, kSqlQuery, having, *health));
    EXPECT_EQ(content(u"商品名称"_s), u"O'Brien"_s);
    EXPECT_EQ(content(u"数量"_s), u"1"_s);
    EXPECT_EQ(content(u"客户"_s), u"张三"_s);
    // Not used in the condition, so its 'old' has been cleared.
    EXPECT_EQ(content(u"金额合计"_s), QString());
    EXPECT_EQ(content(u"商品名称"_s, u"别的查询"_s), u"kept"_s);

    // An empty condition is valid and uses no field, so the values stored by the call above are
    // cleared too.
    ASSERT_TRUE(client::ConditionToSql(QString(), where, kSqlQuery, having, *health));
    EXPECT_EQ(content(u"商品名称"_s), QString());
    EXPECT_EQ(content(u"数量"_s), QString());
}

TEST_F(ConditionFixture, TheTranslationRunsOnTheDatabase)
{
    // qgd is text here, which puts the cast to the test: as a number -3.25 is below -3, but as
    // text '-3.25' sorts after '-3'.
    health->executeDirect(u"CREATE TABLE goods (name text, number text, qgd text)"_s);
    health->execute(u"INSERT INTO goods VALUES ('镜架', '1', '-3.25'), ('O''Brien', '2', '1.5')"_s);
    QString where, having;
    ASSERT_TRUE(client::ConditionToSql(u"(商品名称 [等于] 'O'Brien' [或者] 屈光度 [小于] -3)"_s, where, kSqlQuery,
                                       having, *health));
    // Each row meets one half of the condition: 镜架 has -3.25, below -3, and O'Brien matches by
    // name although its 1.5 does not. A count of 2 therefore needs the doubled quote, the cast and
    // the 或者 all to work.
    EXPECT_EQ(health->query(u"SELECT count(*) FROM goods WHERE"_s + where).first().integer(0), 2);
}

} // namespace condition_to_sql_test
