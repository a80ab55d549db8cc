// The record editor's rules without a window: the number a new record
// shows, the composed goods full name, what a chosen value makes of a field,
// the cost box, the printed kinds and mobile numbers.

#include "client/masterdata/full_name.h"
#include "client/masterdata/record_editor_rules.h"
#include "client/masterdata/record_preparation.h"
#include "client/masterdata/system_settings.h"
#include "client/core/sms_sending.h"
#include "tests/support/setting_refusal.h"

#include <gtest/gtest.h>

namespace record_preparation_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Checks the editor's rules as plain functions on values held in memory. Settings are built here
// as a row set of key, name and value, and goods as a typed record from a map, so that
// DefaultNumber and ComposeFullName read the same types as in the editor without a server. The
// remaining rules take bare strings and numbers. Each inner list must hold at least three strings,
// as they are read by index.
SystemSettings SystemSettingsOf(const QList<QStringList> &rows)
{
    db::RowSet set(
        {{u"mkey"_s, db::ColumnType::Text}, {u"name"_s, db::ColumnType::Text}, {u"f_value"_s, db::ColumnType::Text}});
    for (const QStringList &row : rows)
        set.append({row[0], row[1], row[2]});
    return SystemSettings(set);
}

TEST(DefaultNumberTest, ANumberedKindShowsItsPrefixAndTheNextCounterPaddedToSixDigits)
{
    const SystemSettings settings = SystemSettingsOf({{u"自动编号配置"_s, u"零售客户自动编号当前号码"_s, u"41"_s},
                                                      {u"自动编号配置"_s, u"零售客户自动编号前缀"_s, u"LS"_s},
                                                      {u"自动编号配置"_s, u"商品自动编号当前号码"_s, u"999999"_s}});
    // The setting holds the last number used: 41 shows as 42 padded to 000042 behind the prefix,
    // while the counter field keeps 41.
    const NumberDefault customer = DefaultNumber(u"零售客户录入"_s, settings);
    EXPECT_EQ(customer.number, u"LS000042"_s);
    EXPECT_TRUE(customer.autoNumbered);
    EXPECT_EQ(customer.prefix, u"LS"_s);
    EXPECT_EQ(customer.counter, 41);
    // Lenses have no counter row here; they count on the goods counter, 999999 + 1.
    EXPECT_EQ(DefaultNumber(u"镜片录入"_s, settings).number, u"1000000"_s) << "a longer number stays whole";
    EXPECT_EQ(DefaultNumber(u"供货商录入"_s, settings).number, u"000001"_s) << "no rows: counter 0, no prefix";
    EXPECT_TRUE(DefaultNumber(u"供货商录入"_s, settings).autoNumbered);
    // A kind outside the automatic ones still shows a first number, so autoNumbered is what tells
    // the two apart, not the number.
    const NumberDefault store = DefaultNumber(u"分店仓库录入"_s, settings);
    EXPECT_EQ(store.number, u"000001"_s);
    EXPECT_FALSE(store.autoNumbered) << "not a numbered kind";
}

TEST(DefaultNumberTest, AnEmptyCounterShowsTheFirstNumberAndAWordIsRefusedNamed)
{
    EXPECT_EQ(
        DefaultNumber(u"商品录入"_s, SystemSettingsOf({{u"自动编号配置"_s, u"商品自动编号当前号码"_s, u""_s}})).number,
        u"000001"_s);
    const SystemSettings word = SystemSettingsOf({{u"自动编号配置"_s, u"商品自动编号当前号码"_s, u"x1"_s}});
    // The call is wrapped in a lambda so that the helper can run it and catch the refusal's text.
    EXPECT_EQ(test::SettingRefusal([&] { DefaultNumber(u"商品录入"_s, word); }),
              u"系统配置中“商品自动编号当前号码”的值“x1”不是整数，请在系统配置中改正。"_s);
}

TEST(DefaultNumberTest, SettingsAreFoundWithoutRegardToLetterCase)
{
    const SystemSettings settings = SystemSettingsOf({{u"其它配置"_s, u"Large"_s, u"true"_s}});
    EXPECT_TRUE(settings.on(u"其它配置"_s, u"large"_s));
    // A setting that has no row reads as an empty string, not as a refusal.
    EXPECT_EQ(settings.value(u"其它配置"_s, u"small"_s), QString());
}

TypedRecord GoodsRecord(const QMap<QString, QString> &values)
{
    QList<db::Column> columns;
    // The columns are all text, so a power such as 0.50 keeps its last zero in the composed name.
    // A field used in the cases below must be listed here.
    for (const QString &name : {u"pm"_s, u"xh"_s, u"gg"_s, u"color"_s, u"tc"_s, u"blkd"_s, u"mcqk"_s, u"zsl"_s,
                                u"hsl"_s, u"hd"_s, u"jplx"_s, u"qgd"_s, u"sgd"_s})
        columns.append({name, db::ColumnType::Text});
    TypedRecord record(columns);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        record.setText(it.key(), it.value());
    return record;
}

TEST(FullNameTest, PartsAreJoinedInOrderAndEmptyOnesSkipped)
{
    // The two signs in jplx belong to qgd and sgd in turn: -/+ with 1.25 and 0.50 gives
    // -1.25/+0.50. A missing power takes its sign and the slash with it, so sgd alone gives +0.50.
    // Which parts count depends on the kind: color goes into a frame's name but not into that of
    // plain goods.
    const struct {
        QString entry;
        QMap<QString, QString> values;
        QString name;
    } cases[] = {
        {u"镜片录入"_s, {{u"qgd"_s, u"1.25"_s}, {u"sgd"_s, u"0.50"_s}, {u"jplx"_s, u"-/+"_s}}, u"-1.25/+0.50"_s},
        {u"镜片录入"_s,
         {{u"pm"_s, u"明月"_s},
          {u"zsl"_s, u"1.56"_s},
          {u"qgd"_s, u"2.00"_s},
          {u"sgd"_s, u"0.75"_s},
          {u"jplx"_s, u"-/-"_s}},
         u"明月：1.56：-2.00/-0.75"_s},
        {u"镜片录入"_s, {{u"sgd"_s, u"0.50"_s}, {u"jplx"_s, u"+/+"_s}}, u"+0.50"_s},
        {u"隐形眼镜录入"_s,
         {{u"pm"_s, u"博士伦"_s}, {u"hsl"_s, u"38%"_s}, {u"qgd"_s, u"3.00"_s}, {u"jplx"_s, u"-/-"_s}},
         u"博士伦：38%：-3.00"_s},
        {u"镜架录入"_s,
         {{u"pm"_s, u"雷朋"_s}, {u"gg"_s, u"52"_s}, {u"color"_s, u"黑"_s}, {u"blkd"_s, u"18"_s}},
         u"雷朋：52：黑：18"_s},
        {u"商品录入"_s, {{u"xh"_s, u"A1"_s}, {u"gg"_s, u"大"_s}, {u"color"_s, u"红"_s}}, u"A1：大"_s},
        {u"设备录入"_s, {}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComposeFullName(c.entry, GoodsRecord(c.values)), c.name) << c.name.toStdString();
    // This tells whether a kind composes a name at all, apart from what the name would be.
    EXPECT_TRUE(ComposesFullName(u"隐形眼镜录入"_s));
    EXPECT_FALSE(ComposesFullName(u"其它商品录入"_s));
    EXPECT_FALSE(ComposesFullName(u"服务项目录入"_s));
}

// Only ghs and cd collect several values, joined by a comma without a space; an empty field takes
// the first value with no comma before it.
TEST(RecordEditorRulesTest, AChosenValueIsAppendedToSuppliersAndOriginsAndReplacesOthers)
{
    EXPECT_EQ(ChosenFieldText(u"ghs"_s, u"A"_s, u"B"_s), u"A,B"_s);
    EXPECT_EQ(ChosenFieldText(u"cd"_s, u"上海"_s, u"北京"_s), u"上海,北京"_s);
    EXPECT_EQ(ChosenFieldText(u"ghs"_s, QString(), u"B"_s), u"B"_s);
    EXPECT_EQ(ChosenFieldText(u"business"_s, u"教师"_s, u"医生"_s), u"医生"_s);
}

// The cost is amount by quantity, 10 / 4 = 2.5. A quantity of 0 shows 0 instead of dividing, and
// the flag empties the box whatever the figures are.
TEST(RecordEditorRulesTest, TheCostBoxShowsTheLoadedCost)
{
    EXPECT_EQ(CostBoxText(true, 4, 10), QString());
    EXPECT_EQ(CostBoxText(false, 4, 10), u"2.5"_s);
    EXPECT_EQ(CostBoxText(false, 0, 10), u"0"_s);
}

TEST(RecordEditorRulesTest, PrintedKindsAndMobileNumbers)
{
    EXPECT_TRUE(RecordPrintAllowed(u"客户病历录入"_s, u"customerbl"_s));
    EXPECT_FALSE(RecordPrintAllowed(u"科目录入"_s, u"subject"_s));
    EXPECT_FALSE(RecordPrintAllowed(u"员工录入"_s, u"systemparam"_s));
    EXPECT_TRUE(IsMobileNumber(u"13800138000"_s));
    // Three of these have eleven characters, and two of those even read as numbers, so neither the
    // length nor a number conversion is enough: it takes eleven digits.
    for (const QString &wrong :
         {u"-1234567890"_s, u"1380013800"_s, u"138001380001"_s, u"1380013800a"_s, u"1.380013800"_s})
        EXPECT_FALSE(IsMobileNumber(wrong)) << wrong.toStdString();
}

} // namespace record_preparation_test
