/*
 * Turns stored configuration rows into values keyed by control name, and those values into the
 * list the server reads. `kSettings` drives both directions: reading gives each entry its stored
 * value or its fallback, and writing sends the entries in table order. Member levels share the
 * discount group with some settings and travel apart from them. `ConfigurationRefusal` belongs
 * before `ConfigurationList`, which leaves out level rows with invalid numbers without a message.
 */
#include "client/masterdata/system_configuration.h"

#include "client/core/number_check.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Decides how a stored value is converted on reading and, for `Text`, that the key is sent in
// small letters.
enum class Kind {
    Text,   // the value as stored
    Number, // a whole number from 0
    Check,  // "true" exactly when stored "true"
    Basis,  // "true" unless the second discount basis is stored
};

// `mkey` and `name` together find the stored row, while `control` keys the value afterwards.
// `missing` does not pass through `Shown`, so it must already have the form its kind shows.
struct Setting {
    const char16_t *control;
    const char16_t *mkey;
    const char16_t *name;
    Kind kind;
    const char16_t *missing; // the value when the row is missing
};

const char16_t *const kCompany = u"本单位信息";
const char16_t *const kNumbering = u"自动编号配置";
const char16_t *const kStartUp = u"启动配置";
const char16_t *const kPrinting = u"单据打印配置";
const char16_t *const kDiscount = u"打折配置";
const char16_t *const kQuery = u"查询配置";
const char16_t *const kOther = u"其它配置";

// Every setting, in the order of the list the server reads.
const Setting kSettings[] = {
    {u"Edit1", kCompany, u"单位全名", Kind::Text, u""},
    {u"Edit2", kCompany, u"单位电话", Kind::Text, u""},
    {u"Edit3", kCompany, u"单位地址", Kind::Text, u""},
    {u"Edit4", kCompany, u"税号", Kind::Text, u""},
    {u"Edit5", kCompany, u"开户银行", Kind::Text, u""},
    {u"Edit6", kCompany, u"帐号", Kind::Text, u""},
    {u"Edit13", kCompany, u"网址", Kind::Text, u""},
    {u"Edit14", kCompany, u"电子邮件", Kind::Text, u""},
    {u"Edit12", kCompany, u"邮编", Kind::Text, u""},
    {u"Edit7", kNumbering, u"零售客户自动编号前缀", Kind::Text, u""},
    {u"Edit8", kNumbering, u"批发客户自动编号前缀", Kind::Text, u""},
    {u"Edit9", kNumbering, u"供货商自动编号前缀", Kind::Text, u""},
    {u"Edit10", kNumbering, u"商品自动编号前缀", Kind::Text, u""},
    {u"Edit11", kNumbering, u"单据自动编号前缀", Kind::Text, u""},
    {u"Edit17", kDiscount, u"购买次数积分率", Kind::Text, u"0"},
    // A missing counter holds no number used yet.
    {u"SpinEdit1", kNumbering, u"零售客户自动编号当前号码", Kind::Number, u"0"},
    {u"SpinEdit2", kNumbering, u"批发客户自动编号当前号码", Kind::Number, u"0"},
    {u"SpinEdit3", kNumbering, u"供货商自动编号当前号码", Kind::Number, u"0"},
    {u"SpinEdit4", kNumbering, u"商品自动编号当前号码", Kind::Number, u"0"},
    {u"SpinEdit5", kNumbering, u"单据自动编号当前号码", Kind::Number, u"0"},
    {u"SpinEdit6", kStartUp, u"客户生日提前提醒天数", Kind::Number, u"0"},
    {u"CheckBox1", kStartUp, u"是否显示库存上限报警", Kind::Check, u"false"},
    {u"CheckBox2", kStartUp, u"是否显示库存下限报警", Kind::Check, u"false"},
    {u"CheckBox3", kStartUp, u"是否显示超期应收应付款", Kind::Check, u"false"},
    {u"CheckBox4", kStartUp, u"是否显示超额应收应付款", Kind::Check, u"false"},
    {u"CheckBox5", kStartUp, u"是否显示需回访的客户", Kind::Check, u"false"},
    {u"CheckBox10", kStartUp, u"是否显示今天过生日的客户", Kind::Check, u"false"},
    {u"CheckBox17", kStartUp, u"是否显示应收单据", Kind::Check, u"false"},
    {u"CheckBox18", kStartUp, u"是否显示需提醒的批发客户", Kind::Check, u"false"},
    {u"CheckBox12", kStartUp, u"是否显示需复查的客户", Kind::Check, u"false"},
    {u"CheckBox6", kPrinting, u"零售单打印后审核入帐", Kind::Check, u"false"},
    {u"CheckBox7", kPrinting, u"批发单打印后审核入帐", Kind::Check, u"false"},
    {u"CheckBox8", kPrinting, u"零售单打印时直接打印", Kind::Check, u"false"},
    {u"CheckBox9", kPrinting, u"批发单打印时直接打印", Kind::Check, u"false"},
    {u"CheckBox13", kOther, u"单据编号不可以修改", Kind::Check, u"false"},
    {u"CheckBox14", kOther, u"操作界面使用大字体", Kind::Check, u"false"},
    {u"CheckBox15", kOther, u"单据中的分店仓库不可以修改", Kind::Check, u"false"},
    {u"CheckBox16", kOther, u"模仿超市收银", Kind::Check, u"false"},
    {u"CheckBox11", kDiscount, u"自动打折", Kind::Check, u"false"},
    {u"CheckBox19", kOther, u"允许负库存", Kind::Check, u"false"},
    {u"CheckBox20", kOther, u"零售单中的价格不可以修改", Kind::Check, u"false"},
    {u"CheckBox21", kPrinting, u"打印单据时先保存单据", Kind::Check, u"false"},
    {u"CheckBox22", kOther, u"启用客户价格跟踪", Kind::Check, u"false"},
    {u"CheckBox26", kQuery, u"不显示应收应付为零的单据", Kind::Check, u"false"},
    {u"CheckBox27", kStartUp, u"是否显示需提醒的供货商", Kind::Check, u"false"},
    {u"RadioButton1", kDiscount, u"打折依据", Kind::Basis, u"true"},
};

QString RowKey(const QString &mkey, const QString &name)
{
    // Small letters on both sides let a setting be found whatever the case of the stored row. The
    // line break keeps the parts apart: "ab" with "c" and "a" with "bc" give different keys.
    return mkey.toLower() + u'\n' + name.toLower();
}

QString Flag(bool on)
{
    return on ? u"true"_s : u"false"_s;
}

QString Shown(Kind kind, const QString &stored)
{
    switch (kind) {
    case Kind::Text: return stored;
    case Kind::Number: {
        const qint64 number = WholeNumber(stored).value_or(0);
        // Text that gives no whole number counts as 0. The clamp keeps the result within an int
        // from 0: a parsed -5 becomes 0, and 3000000000 becomes 2147483647.
        return QString::number(std::clamp<qint64>(number, 0, std::numeric_limits<int>::max()));
    }
    // The comparison is exact, so "True" or "1" reads as "false".
    case Kind::Check: return Flag(stored == u"true");
    // An empty or unknown text reads as "true", the same as the fallback of a missing row.
    case Kind::Basis: return Flag(stored != u"按会员级别打折");
    }
    return stored;
}

// A discount row that is a setting rather than a member level.
bool IsDiscountSetting(const QString &name)
{
    // Must name each discount entry of `kSettings`. A discount setting added there but not here
    // would be read as a member level, and its control would get only the fallback.
    return name == u"自动打折" || name == u"购买次数积分率" || name == u"打折依据";
}

} // namespace

// Answers with the first problem found, the points per purchase before the levels, and with an
// empty text when there is none.
QString ConfigurationRefusal(const ConfigurationValues &values)
{
    if (!IsDecimalNumber(values.value(u"Edit17"_s)))
        return u"客户每购买一次商品所能获得的积分输入不正确，请重新输入。"_s;
    for (qsizetype row = 0; row < values.levels.size(); ++row) {
        const MemberLevel &level = values.levels[row];
        // A row without points counts as unused, so a rate standing alone in it is not checked.
        if (level.points.isEmpty())
            continue;
        const QString wrong = !IsDecimalNumber(level.points) ? kLevelPointsTitle
                              : !IsDecimalNumber(level.rate) ? kLevelRateTitle
                                                             : QString();
        // Skipped rows are counted too, so the number is the row's position from 1: with the first
        // row empty and the second wrong, the message names row 2.
        if (!wrong.isEmpty())
            return u"会员级别第%1行的“%2”输入不正确，请重新输入。"_s.arg(row + 1).arg(wrong);
    }
    return {};
}

QStringList ConfigurationControls()
{
    QStringList controls;
    for (const Setting &setting : kSettings)
        controls << QString::fromUtf16(setting.control);
    return controls;
}

// Works in two passes. The first splits the rows into member levels and a lookup of settings; the
// second walks `kSettings`, not the rows, so each control gets a value even from an empty row set,
// and stored rows matching no entry are ignored.
ConfigurationValues ReadConfiguration(const db::RowSet &rows)
{
    QHash<QString, QString> stored;
    ConfigurationValues values;
    for (const db::Row &row : rows) {
        const QString mkey = row.text(u"mkey"), name = row.text(u"name");
        if (mkey == kDiscount && !IsDiscountSetting(name)) {
            // Levels keep the order of `rows`, and those past `kMemberLevelRows` are not taken. In
            // a level row the `name` column is itself one of the two values.
            if (values.levels.size() < kMemberLevelRows)
                values.levels.append({name, row.text(u"f_value")});
        } else if (const QString key = RowKey(mkey, name); !stored.contains(key)) { // the first row of a name counts
            stored.insert(key, row.text(u"f_value"));
        }
    }
    for (const Setting &setting : kSettings) {
        const auto found = stored.constFind(RowKey(QString::fromUtf16(setting.mkey), QString::fromUtf16(setting.name)));
        const QString control = QString::fromUtf16(setting.control);
        // A missing row and an empty one differ: without its row "Edit17" gets "0", but a stored
        // empty text stays empty.
        values.set(control, found == stored.cend() ? QString::fromUtf16(setting.missing) : Shown(setting.kind, *found));
    }
    return values;
}

// Expects values keyed as `ReadConfiguration` sets them. The order comes from `kSettings`, then
// the levels, and not from the order in which values were set.
NameValueList ConfigurationList(const ConfigurationValues &values)
{
    NameValueList list;
    for (const Setting &setting : kSettings) {
        const QString control = QString::fromUtf16(setting.control);
        // a box's key is its name in small letters ("edit1"), the others' their name
        const QString key = setting.kind == Kind::Text ? control.toLower() : control;
        list.append(key, values.value(control));
    }
    int level = 0;
    for (const MemberLevel &row : values.levels) {
        if (!IsDecimalNumber(row.points) || !IsDecimalNumber(row.rate))
            continue;
        // Counts only the levels that are sent, so the numbers have no gaps: when the second of
        // three rows is invalid, the third goes out as "je2" and "zk2".
        ++level;
        list.append(u"je%1"_s.arg(level), row.points);
        list.append(u"zk%1"_s.arg(level), row.rate);
    }
    return list;
}

} // namespace kalvo::client
