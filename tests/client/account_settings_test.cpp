// The account set's settings as the client reads them through the server: the
// statements it sends, and of two rows of one name the one of the lowest id,
// whatever order the engine gives the rows in (PostgreSQL gives a table's rows
// in no set order, in practice as they were written).

#include "client/core/account_settings.h"
#include "common/replies.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace account_settings_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

TEST(SettingsSql, EveryRowAGroupGroupsOrOneNameInIdOrderOrNot)
{
    const struct Case {
        client::SettingsRows rows;
        QString sql;
    } cases[] = {
        {{u"mkey,name,f_value"_s}, u"select mkey,name,f_value from systemset"_s},
        {{.columns = u"*"_s, .inIdOrder = true}, u"select * from systemset order by id"_s},
        {{u"id, name, f_value"_s, {u"日期录入"_s}}, u"select id, name, f_value from systemset where mkey='日期录入'"_s},
        {{u"mkey, name, f_value"_s, {u"启动配置"_s, u"启动显示"_s}},
         u"select mkey, name, f_value from systemset where mkey in ('启动配置', '启动显示')"_s},
        {{u"f_value"_s, {u"其它配置"_s}, u"金额小数位数"_s, true},
         u"select f_value from systemset where mkey='其它配置' and lower(name)=lower('金额小数位数') order by id"_s},
        {{u"f_value"_s, {u"O'Neil"_s}, u"it's"_s},
         u"select f_value from systemset where mkey='O''Neil' and lower(name)=lower('it''s')"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(client::SettingsSql(c.rows), c.sql);
}

class AccountSettingsTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    AccountSettingsTest() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        data_.connectToServer(u"127.0.0.1"_s, server_.port());
        ASSERT_EQ(data_.call(u"login"_s, {u"超级用户"_s, test::kTestPassword}), reply::kTrue);
    }

    // Leaves two rows `name` of "其它配置": `lowest` under the lower id but
    // written after `other`, so that rows read in written order meet `other` first.
    void twoRows(const QString &name, const QString &lowest, const QString &other)
    {
        const std::unique_ptr<db::Connection> set = accountSet();
        set->execute(u"DELETE FROM systemset WHERE mkey = '其它配置' AND name = ?"_s, {name});
        const qint64 top = set->query(u"SELECT max(id) FROM systemset"_s).first().integer(0);
        const QString insert = u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, '其它配置', ?, ?)"_s;
        set->execute(insert, {top + 2, name, other});
        set->execute(insert, {top + 1, name, lowest});
    }
};

TEST_P(AccountSettingsTest, OfTwoRowsOfANameTheLowestIdCounts)
{
    twoRows(u"操作界面使用大字体"_s, u"true"_s, u"false"_s);
    twoRows(u"金额小数位数"_s, u"4"_s, u"3"_s);
    client::AccountSettings settings(data_);
    EXPECT_TRUE(settings.largeFont());
    EXPECT_EQ(settings.moneyDecimals(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountSettingsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace account_settings_test
