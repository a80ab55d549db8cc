// xtpz through the real protocol: flags, counters, member levels, the right.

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
    AddRow("systemset", {{"mkey", "打折配置"}, {"name", "100"}, {"f_value", "0.9"}});
    ASSERT_EQ(Call("xtpz", {"edit1=老店|RadioButton1=true"}), "true");
    EXPECT_EQ(Row("本单位信息", "单位全名"), "老店");
    EXPECT_EQ(Row("打折配置", "打折依据"), "按消费积分打折");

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
    ASSERT_EQ(Count("systemset", "name = '单据自动编号当前号码'"), 0);
    ASSERT_EQ(Call("xtpz", {"SpinEdit5=7|SpinEdit1=x"}), "true");
    EXPECT_EQ(Row("自动编号配置", "单据自动编号当前号码"), "7"); // a missing row takes the number sent
    EXPECT_EQ(Row("自动编号配置", "零售客户自动编号当前号码"), "0");
    for (const char *refused : {"-1", "abc", "2.5", ""}) {
        ASSERT_EQ(Call("xtpz", {u"SpinEdit5=%1"_s.arg(refused)}), "true");
        EXPECT_EQ(Row("自动编号配置", "单据自动编号当前号码"), "7") << refused;
    }
    ASSERT_EQ(Call("xtpz", {"SpinEdit5= 12"}), "true");
    EXPECT_EQ(Row("自动编号配置", "单据自动编号当前号码"), "12");
    // The counter goes on from there.
    const QString id = Call("writecheckinfo", {"进货单录入", "添加", "0", "", "", "true", "false"});
    EXPECT_EQ(Text("SELECT number FROM maincheck WHERE id = ?", {id}), "000013");
}

TEST_P(ConfigurationRowsTest, MemberLevelsStopAtTheFirstMissingThreshold)
{
    ASSERT_EQ(Call("xtpz", {"je1=100|zk1=0.95|je2=500|zk2=0.9|je4=2000|zk4=0.8|zk3=0.85"}), "true");
    EXPECT_EQ(MemberLevels(), (QStringList{"100=0.95", "500=0.9"}));
    ASSERT_EQ(Call("xtpz", {"je1=50|zk1=0.98"}), "true");
    EXPECT_EQ(MemberLevels(), (QStringList{"50=0.98"}));
}

TEST_P(ConfigurationRowsTest, WithoutTheRightNothingIsStored)
{
    auto clerk = Operator("店员", "系统配置权限=false");
    EXPECT_EQ(clerk->call("xtpz", {"edit1=改名|CheckBox19=true"}), "false");
    EXPECT_EQ(Row("其它配置", "允许负库存"), "false");
    auto manager = Operator("店长", "系统配置权限=true");
    EXPECT_EQ(manager->call("xtpz", {"edit1=改名|CheckBox19=true"}), "true");
    EXPECT_EQ(Row("本单位信息", "单位全名"), "改名");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfigurationRowsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace configuration_rows_test
