// The configuration read from `systemset` rows and written as the list of
// `xtpz`: what a missing or odd row shows, the list's keys in the server's
// order, and the member levels numbered over the rows that are numbers.

#include "client/masterdata/system_configuration.h"

#include <gtest/gtest.h>

namespace system_configuration_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Feeds rows built in memory to ReadConfiguration, which turns them into control values and member
// levels, and hands the result to ConfigurationList, which writes it as a name/value list.
// StoredRows prepares the input and Keys takes the order of the output, to be compared with
// kSettingKeys. The cases share nothing but these helpers, so they can run in any order. The last
// case also sends the list through toWire and fromWire, as both ends of a call would.
struct Stored {
    QString mkey;
    QString name;
    QString value;
};

// Each row's three texts go in by position, so their order must stay that of the column names. The
// row order is kept, and it matters: the first of two equal names counts, and levels appear in the
// order of their rows.
db::RowSet StoredRows(const QList<Stored> &stored)
{
    db::RowSet rows({{u"mkey"_s}, {u"name"_s}, {u"f_value"_s}});
    for (const Stored &row : stored)
        rows.append({row.mkey, row.name, row.value});
    return rows;
}

// Keeps the list's order and any repeated key, so comparing the result with a QStringList checks
// position as well as presence.
QStringList Keys(const NameValueList &list)
{
    QStringList keys;
    for (const NameValue &item : list.items())
        keys << item.key;
    return keys;
}

// The order is fixed but not numeric: edit12 follows edit14, and CheckBox10 follows CheckBox5.
// Sorting these 46 keys would break the comparisons, and the level test uses their count to find
// where the level keys begin.
const QStringList kSettingKeys = {
    u"edit1"_s,      u"edit2"_s,      u"edit3"_s,      u"edit4"_s,       u"edit5"_s,      u"edit6"_s,
    u"edit13"_s,     u"edit14"_s,     u"edit12"_s,     u"edit7"_s,       u"edit8"_s,      u"edit9"_s,
    u"edit10"_s,     u"edit11"_s,     u"edit17"_s,     u"SpinEdit1"_s,   u"SpinEdit2"_s,  u"SpinEdit3"_s,
    u"SpinEdit4"_s,  u"SpinEdit5"_s,  u"SpinEdit6"_s,  u"CheckBox1"_s,   u"CheckBox2"_s,  u"CheckBox3"_s,
    u"CheckBox4"_s,  u"CheckBox5"_s,  u"CheckBox10"_s, u"CheckBox17"_s,  u"CheckBox18"_s, u"CheckBox12"_s,
    u"CheckBox6"_s,  u"CheckBox7"_s,  u"CheckBox8"_s,  u"CheckBox9"_s,   u"CheckBox13"_s, u"CheckBox14"_s,
    u"CheckBox15"_s, u"CheckBox16"_s, u"CheckBox11"_s, u"CheckBox19"_s,  u"CheckBox20"_s, u"CheckBox21"_s,
    u"CheckBox22"_s, u"CheckBox26"_s, u"CheckBox27"_s, u"RadioButton1"_s};

TEST(SystemConfiguration, WithoutRowsTheListHasEveryKeyInOrderWithTheMissingValues)
{
    // The row set has its column names but no rows, so each value checked below is a default.
    const NameValueList list = client::ConfigurationList(client::ReadConfiguration(StoredRows({})));
    EXPECT_EQ(Keys(list), kSettingKeys);
    // Defaults go by the kind of control: boxes are empty, spin boxes are 0 and check boxes are
    // off. edit17, the rate, is the one box that starts at 0, and the radio button starts on.
    for (const NameValue &item : list.items()) {
        const QString expected = item.key.startsWith(u"edit"_s)       ? (item.key == u"edit17"_s ? u"0"_s : QString())
                                 : item.key.startsWith(u"SpinEdit"_s) ? u"0"_s
                                 : item.key == u"RadioButton1"_s      ? u"true"_s
                                                                      : u"false"_s;
        EXPECT_EQ(item.value, expected) << item.key.toStdString();
    }
    EXPECT_TRUE(list.toWire().startsWith(u"edit1=|edit2=|"_s)) << "an empty box is its key and \"=\" alone";
    // Without levels nothing follows the radio button, and the wire text has no closing separator.
    EXPECT_TRUE(list.toWire().endsWith(u"|RadioButton1=true"_s));
}

TEST(SystemConfiguration, StoredRowsFillTheirControlsByGroupAndNameWhateverTheCase)
{
    const client::ConfigurationValues values = client::ReadConfiguration(StoredRows({
        {u"本单位信息"_s, u"单位全名"_s, u"北京|海淀=1"_s},
        {u"本单位信息"_s, u"单位全名"_s, u"a later copy"_s},
        {u"本单位信息"_s, u"网址"_s, u"WWW.example.CN"_s},
        {u"自动编号配置"_s, u"商品自动编号当前号码"_s, u"42"_s},
        {u"自动编号配置"_s, u"单据自动编号当前号码"_s, u"-3"_s},
        {u"自动编号配置"_s, u"零售客户自动编号当前号码"_s, u"1.5"_s},
        {u"自动编号配置"_s, u"批发客户自动编号当前号码"_s, u"99999999999"_s},
        {u"启动配置"_s, u"是否显示库存上限报警"_s, u"true"_s},
        {u"启动配置"_s, u"是否显示库存下限报警"_s, u"TRUE"_s},
        {u"启动配置"_s, u"客户生日提前提醒天数"_s, u"7"_s},
        {u"其它配置"_s, u"允许负库存"_s, u"true"_s},
        {u"打折配置"_s, u"购买次数积分率"_s, u""_s},
        {u"查询配置"_s, u"不显示应收应付为零的单据"_s, u"true"_s},
        {u"单据打印配置"_s, u"零售单打印时直接打印"_s, u"true"_s},
        {u"其它组"_s, u"单位全名"_s, u"not this group"_s},
    }));
    EXPECT_EQ(values.value(u"Edit1"_s), u"北京|海淀=1"_s) << "the first row of a name counts";
    EXPECT_EQ(values.value(u"edit1"_s), u"北京|海淀=1"_s) << "control names ignore letter case";
    EXPECT_EQ(values.value(u"Edit13"_s), u"WWW.example.CN"_s);
    EXPECT_EQ(values.value(u"SpinEdit4"_s), u"42"_s);
    // The stored -3 becomes 0, while 99999999999 below is cut to the largest 32-bit integer,
    // 2147483647.
    EXPECT_EQ(values.value(u"SpinEdit5"_s), u"0"_s) << "no negative number";
    EXPECT_EQ(values.value(u"SpinEdit1"_s), u"0"_s) << "not a whole number";
    EXPECT_EQ(values.value(u"SpinEdit2"_s), u"2147483647"_s) << "the spin box's largest";
    EXPECT_EQ(values.value(u"SpinEdit3"_s), u"0"_s) << "a missing counter has used no number";
    EXPECT_EQ(values.value(u"SpinEdit6"_s), u"7"_s);
    EXPECT_EQ(values.value(u"CheckBox1"_s), u"true"_s);
    EXPECT_EQ(values.value(u"CheckBox2"_s), u"false"_s) << "only exactly \"true\" checks";
    EXPECT_EQ(values.value(u"CheckBox19"_s), u"true"_s);
    EXPECT_EQ(values.value(u"CheckBox26"_s), u"true"_s);
    EXPECT_EQ(values.value(u"CheckBox8"_s), u"true"_s);
    // The missing row of the first test gives 0 here, so an empty text and an absent row must stay
    // distinct.
    EXPECT_EQ(values.value(u"Edit17"_s), u""_s) << "a stored empty rate stays empty";
}

TEST(SystemConfiguration, TheDiscountRowsSetTheSwitchTheBasisAndTheLevelsInOrder)
{
    // Within the discount group, the three worded names are settings and the numeric names are
    // levels: the name is the amount and the value its discount. The amount 500 is stored before
    // 100 on purpose, to show that levels keep the row order and are not sorted.
    QList<Stored> stored = {
        {u"打折配置"_s, u"500"_s, u"0.9"_s},
        {u"打折配置"_s, u"自动打折"_s, u"true"_s},
        {u"打折配置"_s, u"打折依据"_s, u"按会员级别打折"_s},
        {u"打折配置"_s, u"购买次数积分率"_s, u"2.5"_s},
        {u"打折配置"_s, u"100"_s, u"0.95"_s},
    };
    const client::ConfigurationValues values = client::ReadConfiguration(StoredRows(stored));
    EXPECT_EQ(values.value(u"CheckBox11"_s), u"true"_s);
    EXPECT_EQ(values.value(u"RadioButton1"_s), u"false"_s);
    EXPECT_EQ(values.value(u"Edit17"_s), u"2.5"_s);
    EXPECT_EQ(values.levels, (QList<client::MemberLevel>{{u"500"_s, u"0.9"_s}, {u"100"_s, u"0.95"_s}}));

    // The radio button goes off for 按会员级别打折 alone; an unknown basis such as 别的 leaves it on, as
    // the missing row does. Index 2 must remain the basis row in the list above.
    for (const QString &basis : {u"按消费积分打折"_s, u"别的"_s}) {
        stored[2].value = basis;
        EXPECT_EQ(client::ReadConfiguration(StoredRows(stored)).value(u"RadioButton1"_s), u"true"_s)
            << basis.toStdString();
    }

    // The 40 new names, 1000 to 1039, join the two levels already there. That makes 42 candidates,
    // so the cap is tested as long as kMemberLevelRows is below 42.
    for (int level = 0; level < 40; ++level)
        stored.append({u"打折配置"_s, QString::number(1000 + level), u"0.8"_s});
    EXPECT_EQ(client::ReadConfiguration(StoredRows(stored)).levels.size(), client::kMemberLevelRows)
        << "levels beyond the grid's rows are not shown";
}

TEST(SystemConfiguration, LevelsAreNumberedOverTheRowsHoldingTwoNumbers)
{
    // The levels are set directly, without stored rows. Of the eight, the first, second, fourth
    // and seventh hold two numbers and become levels 1 to 4; the two blank ones, the one with "x"
    // and the one without an amount take no number.
    client::ConfigurationValues values;
    values.levels = {
        {u"100"_s, u"0.95"_s}, {u"200"_s, u"0.9"_s}, {}, {u"400"_s, u"0.85"_s}, {u"100"_s, u"x"_s},
        {u""_s, u"0.5"_s},     {u"1e3"_s, u".7"_s},  {},
    };
    const NameValueList list = client::ConfigurationList(values);
    // Level keys come after the fixed ones, so dropping the first 46 keys leaves the je and zk
    // pairs.
    const QStringList keys = Keys(list).mid(kSettingKeys.size());
    EXPECT_EQ(keys, (QStringList{u"je1"_s, u"zk1"_s, u"je2"_s, u"zk2"_s, u"je3"_s, u"zk3"_s, u"je4"_s, u"zk4"_s}));
    EXPECT_EQ(list.valueOr(u"je3"), u"400"_s) << "a gap does not stop the levels";
    EXPECT_EQ(list.valueOr(u"zk3"), u"0.85"_s);
    EXPECT_EQ(list.valueOr(u"je4"), u"1e3"_s) << "the row with a word is skipped";
    // Number forms such as 1e3 and .7 are accepted and written as they were typed, not
    // reformatted.
    EXPECT_EQ(list.valueOr(u"zk4"), u".7"_s);
}

TEST(SystemConfiguration, TheListCarriesTheControlsValuesAndKeepsSeparatorsInsideAValue)
{
    client::ConfigurationValues values = client::ReadConfiguration(StoredRows({}));
    values.set(u"Edit3"_s, u"北京|海淀=1"_s);
    values.set(u"SpinEdit5"_s, u"12"_s);
    values.set(u"CheckBox27"_s, u"true"_s);
    values.set(u"RadioButton1"_s, u"false"_s);
    // The value of Edit3 holds both separators of the wire format. If they were not protected,
    // reading back would cut the value at "|" and find an extra key, which the key comparison
    // below would show.
    const NameValueList read = NameValueList::fromWire(client::ConfigurationList(values).toWire());
    EXPECT_EQ(Keys(read), kSettingKeys);
    EXPECT_EQ(read.valueOr(u"edit3"), u"北京|海淀=1"_s);
    EXPECT_EQ(read.valueOr(u"spinedit5"), u"12"_s);
    EXPECT_EQ(read.valueOr(u"checkbox27"), u"true"_s) << "keys are read without regard to case";
    EXPECT_EQ(read.valueOr(u"RadioButton1"), u"false"_s);
}

} // namespace system_configuration_test
