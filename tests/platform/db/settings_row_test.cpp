// Settings rows are found by group exactly and by name without regard to case,
// on both engines; a missing row is appended, a found one updated in place.

#include "platform/db/settings_row.h"
#include "tests/platform/db/settings_table_fixture.h"
#include "tests/support/setting_refusal.h"

#include <gtest/gtest.h>

namespace settings_row_test {

using namespace kalvo;

// Seeds the rows that the tests share. Their ids matter: lookups prefer the lowest one, and the
// expected order of names follows them.
class SettingsRowTest : public test::SettingsTableTest
{
protected:
    void SetUp() override
    {
        SettingsTableTest::SetUp();
        // A skip in the base SetUp returns from that function only. c_ is then still null, and
        // AddSetting would use it.
        if (IsSkipped())
            return;
        // This row is the id counter of systemset. It stands at 9, above the highest id in use, so
        // that an appended row shows where its id comes from: 10 from the counter, 8 from the
        // rows.
        AddSetting(1, "标识", "systemset", "9");
        AddSetting(2, "数据库连接设置", "数据库服务器的IP地址", "10.0.0.1");
        AddSetting(3, "标识", "goods", "7");
        AddSetting(4, "Sms", "用户名", "shop");
        AddSetting(5, "其它配置", "允许负库存", QVariant());
        AddSetting(6, "其它配置", "Twice", "first");
        AddSetting(7, "其它配置", "twice", "second");
    }
};

TEST_P(SettingsRowTest, ARowIsFoundByGroupExactlyAndByNameWithoutRegardToCase)
{
    struct Case {
        const char *mkey;
        const char *name;
        // nullopt means that no row matches; a row whose f_value is null gives an empty string
        // instead.
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"数据库连接设置", "数据库服务器的IP地址", "10.0.0.1"}, // as stored
        {"数据库连接设置", "数据库服务器的ip地址", "10.0.0.1"}, // the name's letters in another case
        {"标识", "GOODS", "7"},
        {"sms", "用户名", std::nullopt}, // the group's case counts
        {"Sms", "用户名", "shop"},
        {"其它配置", "允许负库存", ""}, // a row without a value
        {"其它配置", "TWICE", "first"}, // the first in id order
        {"其它配置", "单据编号不可以修改", std::nullopt},
        {"启动配置", "goods", std::nullopt}, // a name of another group
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::SettingValue(*c_, c.mkey, c.name), c.value) << c.mkey << " / " << c.name;
}

TEST_P(SettingsRowTest, PutUpdatesTheFoundRowOrAppendsOne)
{
    // The name is written with "ip" where the stored row has "IP". Had this appended a second row,
    // the reading below would still find the older one with 10.0.0.1.
    db::PutSettingsRow(*c_, "数据库连接设置", "数据库服务器的ip地址", "10.0.0.2");
    db::PutSettingsRow(*c_, "其它配置", "启用客户价格跟踪", "true");
    EXPECT_EQ(db::SettingValue(*c_, "数据库连接设置", "数据库服务器的IP地址"), "10.0.0.2");
    EXPECT_TRUE(db::SettingIsTrue(*c_, "其它配置", "启用客户价格跟踪"));
    EXPECT_FALSE(db::SettingIsTrue(*c_, "其它配置", "允许负库存"));
    // The counter stood at 9, so the new row is 10.
    EXPECT_EQ(c_->query("SELECT id FROM systemset WHERE name = '启用客户价格跟踪'").first().integer(0), 10);
    // Names that differ only in case are both listed, each as stored.
    EXPECT_EQ(db::SettingNames(*c_, "其它配置"), QStringList({"允许负库存", "Twice", "twice", "启用客户价格跟踪"}));
}

TEST_P(SettingsRowTest, ANumericSettingIsZeroWhenEmptyAndRefusedNamedWhenNotANumber)
{
    AddSetting(8, "打折配置", "购买次数积分率", QVariant());
    struct Case {
        QVariant stored;
        std::optional<double> number; // nullopt: refused
        std::optional<qint64> whole;
    };
    // Both readings are tried on the same text. "1e2" is 100 as a number but refused as a whole
    // number, so the notation counts and not just the value.
    const Case cases[] = {
        {QVariant(), 0, 0},
        {"", 0, 0},
        {"  ", 0, 0},
        {"2.5", 2.5, std::nullopt},
        {" 3 ", 3, 3},
        {"-4", -4, -4},
        {"1e2", 100, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"3元", std::nullopt, std::nullopt},
    };
    const QString mkey = "打折配置", name = "购买次数积分率";
    for (const Case &c : cases) {
        c_->execute("UPDATE systemset SET f_value = ? WHERE id = 8", {c.stored});
        // The refusal quotes the stored text unchanged; %1 stays open for the word that tells the
        // two readings apart.
        const QString refusal =
            "系统配置中“购买次数积分率”的值“" + c.stored.toString() + "”不是%1，请在系统配置中改正。";
        SCOPED_TRACE(c.stored.toString().toStdString());
        if (c.number)
            EXPECT_EQ(db::SettingNumber(*c_, mkey, name), *c.number);
        else
            EXPECT_EQ(test::SettingRefusal([&] { db::SettingNumber(*c_, mkey, name); }), refusal.arg("数字"));
        if (c.whole)
            EXPECT_EQ(db::SettingWholeNumber(*c_, mkey, name), *c.whole);
        else
            EXPECT_EQ(test::SettingRefusal([&] { db::SettingWholeNumber(*c_, mkey, name); }), refusal.arg("整数"));
    }
    // A missing row reads as zero, as an empty value does, and isn't refused.
    EXPECT_EQ(db::SettingNumber(*c_, mkey, "没有这一行"), 0) << "a missing row";
}

INSTANTIATE_TEST_SUITE_P(Engines, SettingsRowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace settings_row_test
