/*
 * Checks what FillNewAccountSet writes into an empty database, once for each engine in
 * kAllEngines. SetUp makes a scratch database, connects to it and fills it anew for each test, so
 * a test may insert rows without disturbing the next. The expectations are literal names and
 * totals, so a change to the template's rows has to be matched here.
 */
#include "common/system_subjects.h"
#include "platform/db/counters.h"
#include "platform/db/schema.h"
#include "server/accountset/account_set_template.h"
#include "tests/support/test_databases.h"

#include <QSet>
#include <gtest/gtest.h>

namespace account_set_template_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

class AccountSetTemplateTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
        c_ = scratch_->connect();
        server::FillNewAccountSet(*c_);
    }
    // Returns the first column of the first row as text, so counts are compared with strings such
    // as "25". The query has to yield a row, because first() is taken without looking whether
    // there is one.
    QString Value(const QString &sql, const QVariantList &params = {})
    {
        return c_->query(sql, params).first().text(0);
    }

    // Declared before c_: members are destroyed in reverse order, so the connection goes before
    // the database it is open on.
    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> c_;
};

TEST_P(AccountSetTemplateTest, HasEveryTableWithEveryColumn)
{
    EXPECT_EQ(db::MissingSchemaParts(*c_, db::AccountSetSchema()), QStringList{});
}

TEST_P(AccountSetTemplateTest, CountersAreAtLeastTheLargestIds)
{
    for (const db::TableDef &table : db::AccountSetSchema().tables) {
        if (!table.column(u"id"))
            continue;
        const qint64 largest = c_->query(u"SELECT MAX(id) FROM %1"_s.arg(table.name)).first().integer(0);
        const db::RowSet counter =
            c_->query("SELECT f_value FROM systemset WHERE mkey = '标识' AND lower(name) = ?", {table.name.toLower()});
        // A table without a counter row counts as 0, which passes only while its largest id is not
        // above 0.
        const qint64 value = counter.isEmpty() ? 0 : counter.first().integer(0);
        EXPECT_GE(value, largest) << table.name.toStdString();
    }
    // The next ids do not collide with template rows.
    EXPECT_GT(db::NextTableId(*c_, "subject"), 25);
    // The counters are themselves rows of systemset, so an id handed out for that table must not
    // be one a counter row already has.
    EXPECT_NO_THROW(c_->execute("INSERT INTO systemset (id, mkey, name) VALUES (?, 'x', 'y')",
                                {db::NextTableId(*c_, "systemset")}));
}

TEST_P(AccountSetTemplateTest, SystemSubjectsWithTheirClasses)
{
    struct Subject {
        const char *name, *cls;
    } subjects[] = {
        {"现金", "/资产类"},
        {"应收款", "/资产类"},
        {"库存商品", "/资产类"},
        {"借出商品", "/资产类"},
        {"待摊费用", "/资产类"},
        {"应付款", "/负债类"},
        {"借进商品", "/负债类"},
        {"销售收入", "/收入成果类"},
        {"进货打折收入", "/收入成果类"},
        {"商品拆装/生产差价", "/收入成果类"},
        {"借转进货结算与成本差", "/收入成果类"},
        {"销售成本", "/费用成本类"},
        {"固定资产折旧", "/费用成本类"},
        {"期初资本", "/所有者权益类"},
        {"利润", "/所有者权益类"},
    };
    for (const Subject &s : subjects)
        EXPECT_EQ(Value("SELECT class FROM subject WHERE name = ?", {QString(s.name)}), s.cls) << s.name;
    // The list above names 15 of the 25 subjects; the total catches one added or lost among the
    // others.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM subject"), "25");
    // Comparing with exactly 1 fails for a missing system subject and for a duplicated one.
    for (const QString &name : SystemSubjects())
        EXPECT_EQ(Value("SELECT COUNT(*) FROM subject WHERE name = ?", {name}), "1") << name.toStdString();
}

TEST_P(AccountSetTemplateTest, TreesRightsAndTheSuperUser)
{
    // The tab before the name and the line end after it pin a whole entry, so a longer name
    // containing these words does not match.
    EXPECT_TRUE(Value("SELECT f_value FROM t_blob WHERE f_name = '科目类别'").contains("\t银行存款合计\r\n"));
    EXPECT_TRUE(Value("SELECT f_value FROM t_blob WHERE f_name = '客商类别'").startsWith("零售客户\r\n"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM t_blob"), "4");

    EXPECT_EQ(Value("SELECT name FROM userinfo WHERE id = 1"), "超级用户");
    EXPECT_EQ(Value("SELECT f_password FROM userinfo WHERE id = 1"), "");

    const QSet<QString> classes{"基本信息权限", "期初信息权限", "业务录入权限",
                                "业务审核权限", "业务查询权限", "其它权限"};
    const db::RowSet rights = c_->query("SELECT name, class, ord FROM rightinfo");
    EXPECT_EQ(rights.size(), 174);
    for (const db::Row &right : rights)
        EXPECT_TRUE(classes.contains(right.text(u"class"))) << right.text(u"name").toStdString();
    for (const char *name :
         {"销售单审核权限", "进货单审核权限", "销售打折权限", "系统配置权限", "客户清理权限", "查看成本及毛利权限"})
        EXPECT_EQ(c_->query("SELECT id FROM rightinfo WHERE name = ?", {QString(name)}).size(), 1) << name;
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountSetTemplateTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace account_set_template_test
