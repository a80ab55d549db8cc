// xtpz through the real protocol: flags, counters, numbers, member levels, the right.

#include "tests/support/server_method_test.h"

namespace configuration_rows_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

class ConfigurationRowsTest : public test::ServerMethodTest
{
protected:
    QString Row(const QString &mkey, const QString &name)
    {
        return Text("SELECT f_value FROM systemset WHERE mkey = ? AND name = ?", {mkey, name});
    }
    // The member levels in the order they were stored, as "threshold=rate". They share the key
    // 打折配置 with three fixed settings, so these are left out by name, and whatever else stands
    // under that key counts as a level.
    QStringList MemberLevels()
    {
        QStringList levels;
        for (const db::Row &row : Rows("SELECT name, f_value FROM systemset WHERE mkey = '打折配置' AND name NOT IN "
                                       "('自动打折', '购买次数积分率', '打折依据') ORDER BY id"))
            levels << row.text(0) + u'=' + row.text(1);
        return levels;
    }
};

TEST_P(ConfigurationRowsTest, FlagsAreTrueOnlyForExactlyTrue)
{
    // The key is matched whatever its case, but the value must be exactly "true". Of two entries
    // with one key the first wins, and a missing entry stores false. The cases run on the same
    // row, so a "false" after a "true" shows that the row was really rewritten.
    const QList<std::pair<QString, QString>> cases = {{"CheckBox19=true", "true"},
                                                      {"CheckBox19=True", "false"},
                                                      {"checkbox19=true", "true"},
                                                      {"CheckBox19=true|CheckBox19=false", "true"},
                                                      {"", "false"}};
    for (const auto &[pstring, expected] : cases) {
        ASSERT_EQ(Call("xtpz", {pstring}), "true") << pstring.toStdString();
        EXPECT_EQ(Row("其它配置", "允许负库存"), expected) << pstring.toStdString();
    }
}

TEST_P(ConfigurationRowsTest, AnEmptyListStoresEmptyRowsAndNoMemberLevel)
{
    // A level put in by hand, so that the empty result at the end shows a removal and not just
    // that none was ever there.
    AddRow("systemset", {{"mkey", "打折配置"}, {"name", "100"}, {"f_value", "0.9"}});
    ASSERT_EQ(Call("xtpz", {"edit1=老店|RadioButton1=true"}), "true");
    EXPECT_EQ(Row("本单位信息", "单位全名"), "老店");
    EXPECT_EQ(Row("打折配置", "打折依据"), "按消费积分打折");

    // A call stores the whole configuration, not just the items it names: what the first call set
    // falls back to empty, false or the default choice.
    ASSERT_EQ(Call("xtpz", {""}), "true");
    EXPECT_EQ(Row("本单位信息", "单位全名"), "");
    EXPECT_EQ(Row("打折配置", "打折依据"), "按会员级别打折");
    EXPECT_EQ(Row("启动配置", "是否显示今天过生日的客户"), "false");
    EXPECT_EQ(Row("单据打印配置", "打印单据时先保存单据"), "false");
    EXPECT_EQ(Row("自动编号配置", "批发客户自动编号当前号码"), "0"); // made when missing
    EXPECT_TRUE(MemberLevels().isEmpty());
}

TEST_P(ConfigurationRowsTest, CountersTakeWholeNumbersFromZero)
{
    // The counter's row must be missing at first, or the next check would not show that the call
    // creates it.
    ASSERT_EQ(Count("systemset", "name = '单据自动编号当前号码'"), 0);
    ASSERT_EQ(Call("xtpz", {"SpinEdit5=7"}), "true");
    EXPECT_EQ(Row("自动编号配置", "单据自动编号当前号码"), "7"); // a missing row takes the number sent
    EXPECT_EQ(Row("自动编号配置", "零售客户自动编号当前号码"), "0");
    // Unlike the text settings, a counter sent empty keeps its number, so numbering does not start
    // again from 0.
    ASSERT_EQ(Call("xtpz", {"SpinEdit5="}), "true");
    EXPECT_EQ(Row("自动编号配置", "单据自动编号当前号码"), "7") << "no number keeps the counter";
    // The space before the number is ignored.
    ASSERT_EQ(Call("xtpz", {"SpinEdit5= 12"}), "true");
    EXPECT_EQ(Row("自动编号配置", "单据自动编号当前号码"), "12");
    // The counter goes on from there.
    const QString id = Call("writecheckinfo", {"进货单录入", "添加", "0", "", "", "true", "false"});
    // The counter stood at 12, so the next document takes 13, padded with zeros to six digits.
    EXPECT_EQ(Text("SELECT number FROM maincheck WHERE id = ?", {id}), "000013");
    // A counter that another writer left holding a word refuses the save that numbers, naming it.
    Execute("UPDATE systemset SET f_value = 'abc' WHERE name = '单据自动编号当前号码'");
    EXPECT_EQ(Call("writecheckinfo", {"进货单录入", "添加", "0", "", "", "true", "false"}),
              "系统配置中“单据自动编号当前号码”的值“abc”不是整数，请在系统配置中改正。");
}

TEST_P(ConfigurationRowsTest, ANumericSettingThatIsNotANumberRefusesTheWholeCallNamingIt)
{
    // Known values for the settings checked after each refusal, so that a partial save would show.
    ASSERT_EQ(Call("xtpz", {"edit1=老店|edit17=2|SpinEdit5=7|SpinEdit6=3|je1=100|zk1=0.9"}), "true");
    // %1 is the setting's name, %2 the value as sent and %3 the kind of number wanted.
    // "SpinEdit3=2.5" thus names 供货商自动编号当前号码, 2.5 and 大于等于0的整数, since a counter takes no fraction.
    const QString refusal = "系统配置中“%1”的值“%2”不是%3，系统配置没有保存。";
    const QString number = "数字", whole = "大于等于0的整数";
    const struct {
        QString items;
        QString refusal;
    } cases[] = {
        {"edit17=abc", refusal.arg("购买次数积分率", "abc", number)},
        {"SpinEdit1=x", refusal.arg("零售客户自动编号当前号码", "x", whole)},
        {"SpinEdit2=-1", refusal.arg("批发客户自动编号当前号码", "-1", whole)},
        {"SpinEdit3=2.5", refusal.arg("供货商自动编号当前号码", "2.5", whole)},
        {"SpinEdit4=1e3", refusal.arg("商品自动编号当前号码", "1e3", whole)},
        {"SpinEdit5=十", refusal.arg("单据自动编号当前号码", "十", whole)},
        {"SpinEdit6=3天", refusal.arg("客户生日提前提醒天数", "3天", whole)},
        {"je1=金卡|zk1=0.9", refusal.arg("客户消费积分大于等于", "金卡", number)},
        {"je1=100|zk1=九折", refusal.arg("折扣率", "九折", number)},
        {"je1=100", refusal.arg("折扣率", "", number)}, // a level without a rate
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.items.toStdString());
        // Each bad item travels with a good new name in front of it. That the old name stays shows
        // that the refusal covers the whole call, including items that come before the bad one.
        EXPECT_EQ(Call("xtpz", {"edit1=新店|" + c.items}), c.refusal);
        EXPECT_EQ(Row("本单位信息", "单位全名"), "老店") << "nothing stored";
        EXPECT_EQ(Row("打折配置", "购买次数积分率"), "2");
        EXPECT_EQ(Row("自动编号配置", "单据自动编号当前号码"), "7");
        EXPECT_EQ(Row("启动配置", "客户生日提前提醒天数"), "3");
        EXPECT_EQ(MemberLevels(), QStringList{"100=0.9"});
    }
}

TEST_P(ConfigurationRowsTest, AnEmptyPointsRateOrBirthdayLeadStoresZero)
{
    ASSERT_EQ(Call("xtpz", {"edit17=2|SpinEdit6=3"}), "true");
    // Here an empty or blank value stores 0, whereas a numbering counter sent empty keeps what it
    // had.
    ASSERT_EQ(Call("xtpz", {"edit17=|SpinEdit6= "}), "true");
    EXPECT_EQ(Row("打折配置", "购买次数积分率"), "0");
    EXPECT_EQ(Row("启动配置", "客户生日提前提醒天数"), "0");
    // The rate may have a fraction; the number of days is stored as a plain number, so "007"
    // becomes "7".
    ASSERT_EQ(Call("xtpz", {"edit17=1.5|SpinEdit6=007"}), "true");
    EXPECT_EQ(Row("打折配置", "购买次数积分率"), "1.5");
    EXPECT_EQ(Row("启动配置", "客户生日提前提醒天数"), "7");
}

TEST_P(ConfigurationRowsTest, MemberLevelsStopAtTheFirstMissingThreshold)
{
    // The levels are read by number, not by their place in the list. je3 is missing, so reading
    // ends after level 2: zk3 has no threshold, and level 4 is not reached although both its parts
    // were sent.
    ASSERT_EQ(Call("xtpz", {"je1=100|zk1=0.95|je2=500|zk2=0.9|je4=2000|zk4=0.8|zk3=0.85"}), "true");
    EXPECT_EQ(MemberLevels(), (QStringList{"100=0.95", "500=0.9"}));
    // The new list replaces the old levels, so 100 and 500 are gone and not merged with 50.
    ASSERT_EQ(Call("xtpz", {"je1=50|zk1=0.98"}), "true");
    EXPECT_EQ(MemberLevels(), (QStringList{"50=0.98"}));
}

TEST_P(ConfigurationRowsTest, WithoutTheRightNothingIsStored)
{
    // Both operators send the same list, so the right alone decides between "false" with nothing
    // stored and "true" with the new name in place.
    auto clerk = Operator("店员", "系统配置权限=false");
    EXPECT_EQ(clerk->call("xtpz", {"edit1=改名|CheckBox19=true"}), "false");
    EXPECT_EQ(Row("其它配置", "允许负库存"), "false");
    auto manager = Operator("店长", "系统配置权限=true");
    EXPECT_EQ(manager->call("xtpz", {"edit1=改名|CheckBox19=true"}), "true");
    EXPECT_EQ(Row("本单位信息", "单位全名"), "改名");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfigurationRowsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace configuration_rows_test
