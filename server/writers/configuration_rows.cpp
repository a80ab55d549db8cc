/*
 * Turns the list sent by the configuration window into settings rows. Xtpz checks the right and
 * parses the list, then WriteRow goes through kRows in order, with ValueOf converting each sent
 * text by the rule of its row. WriteMemberLevels runs last and replaces the discount rows that
 * kRows does not name. Values are checked while rows are being written, so the surrounding
 * RunWrite is what keeps a refusal halfway from leaving some rows changed.
 */
#include "server/writers/configuration_rows.h"

#include "common/replies.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/settings_row.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/record_primitives.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Decides in ValueOf how a sent text becomes the stored one, and what an empty text means.
enum class Rule {
    Text,    // the value as it comes
    Number,  // a number as it comes, "0" for none
    Days,    // a whole number from 0, "0" for none
    Counter, // a whole number from 0; none keeps the row's value
    Flag,    // "true" for exactly "true", else "false"
    Choice,  // the discount basis
};

// `mkey` and `name` together find the row in systemset, while `key` finds its value in the sent
// list. Plain character pointers allow the table to be constexpr; the QStrings are made on use.
struct ConfigurationRow {
    const char16_t *mkey;
    const char16_t *name;
    const char16_t *key;
    Rule rule;
};

// The rows the configuration window writes, in the order they are written.
constexpr ConfigurationRow kRows[] = {
    {u"本单位信息", u"单位全名", u"edit1", Rule::Text},
    {u"本单位信息", u"单位电话", u"edit2", Rule::Text},
    {u"本单位信息", u"单位地址", u"edit3", Rule::Text},
    {u"本单位信息", u"邮编", u"edit12", Rule::Text},
    {u"本单位信息", u"税号", u"edit4", Rule::Text},
    {u"本单位信息", u"开户银行", u"edit5", Rule::Text},
    {u"本单位信息", u"帐号", u"edit6", Rule::Text},
    {u"本单位信息", u"网址", u"edit13", Rule::Text},
    {u"本单位信息", u"电子邮件", u"edit14", Rule::Text},
    {u"自动编号配置", u"零售客户自动编号前缀", u"edit7", Rule::Text},
    {u"自动编号配置", u"零售客户自动编号当前号码", u"SpinEdit1", Rule::Counter},
    {u"自动编号配置", u"批发客户自动编号前缀", u"edit8", Rule::Text},
    {u"自动编号配置", u"批发客户自动编号当前号码", u"SpinEdit2", Rule::Counter},
    {u"自动编号配置", u"供货商自动编号前缀", u"edit9", Rule::Text},
    {u"自动编号配置", u"供货商自动编号当前号码", u"SpinEdit3", Rule::Counter},
    {u"自动编号配置", u"商品自动编号前缀", u"edit10", Rule::Text},
    {u"自动编号配置", u"商品自动编号当前号码", u"SpinEdit4", Rule::Counter},
    {u"自动编号配置", u"单据自动编号前缀", u"edit11", Rule::Text},
    {u"自动编号配置", u"单据自动编号当前号码", u"SpinEdit5", Rule::Counter},
    {u"启动配置", u"是否显示库存上限报警", u"checkbox1", Rule::Flag},
    {u"启动配置", u"是否显示需提醒的供货商", u"checkbox27", Rule::Flag},
    {u"启动配置", u"是否显示库存下限报警", u"checkbox2", Rule::Flag},
    {u"启动配置", u"是否显示超期应收应付款", u"checkbox3", Rule::Flag},
    {u"启动配置", u"是否显示需提醒的批发客户", u"checkbox18", Rule::Flag},
    {u"启动配置", u"是否显示应收单据", u"checkbox17", Rule::Flag},
    {u"启动配置", u"是否显示超额应收应付款", u"checkbox4", Rule::Flag},
    {u"启动配置", u"是否显示需回访的客户", u"checkbox5", Rule::Flag},
    {u"启动配置", u"是否显示需复查的客户", u"checkbox12", Rule::Flag},
    {u"启动配置", u"是否显示今天过生日的客户", u"checkbox10", Rule::Flag},
    {u"启动配置", u"客户生日提前提醒天数", u"SpinEdit6", Rule::Days},
    {u"单据打印配置", u"零售单打印后审核入帐", u"checkbox6", Rule::Flag},
    {u"单据打印配置", u"批发单打印后审核入帐", u"checkbox7", Rule::Flag},
    {u"单据打印配置", u"零售单打印时直接打印", u"checkbox8", Rule::Flag},
    {u"单据打印配置", u"批发单打印时直接打印", u"checkbox9", Rule::Flag},
    {u"单据打印配置", u"打印单据时先保存单据", u"checkbox21", Rule::Flag},
    {u"查询配置", u"不显示应收应付为零的单据", u"checkbox26", Rule::Flag},
    {u"其它配置", u"单据编号不可以修改", u"checkbox13", Rule::Flag},
    {u"其它配置", u"零售单中的价格不可以修改", u"checkbox20", Rule::Flag},
    {u"其它配置", u"操作界面使用大字体", u"checkbox14", Rule::Flag},
    {u"其它配置", u"单据中的分店仓库不可以修改", u"checkbox15", Rule::Flag},
    {u"其它配置", u"模仿超市收银", u"checkbox16", Rule::Flag},
    {u"其它配置", u"允许负库存", u"checkbox19", Rule::Flag},
    {u"其它配置", u"启用客户价格跟踪", u"checkbox22", Rule::Flag},
    {u"打折配置", u"自动打折", u"checkbox11", Rule::Flag},
    {u"打折配置", u"购买次数积分率", u"edit17", Rule::Number},
    {u"打折配置", u"打折依据", u"RadioButton1", Rule::Choice},
};

// The fixed discount rows in kRows carry this mkey too, so the member levels can't be told from
// them by mkey alone.
const QString kDiscountKey = u"打折配置"_s;

// A numeric setting that is sent something else: nothing is stored.
[[noreturn]] void RefuseValue(const QString &name, const QString &value, const QString &expected)
{
    // The three-argument form of arg replaces all markers in one pass, so a "%1" typed into the
    // value is not replaced in turn.
    Refuse(u"系统配置中“%1”的值“%2”不是%3，系统配置没有保存。"_s.arg(name, value, expected));
}

// Only checks: the text is stored as it was sent, not reformatted.
QString Number(const QString &name, const QString &value)
{
    if (!ParseWireNumber(value))
        RefuseValue(name, value, u"数字"_s);
    return value;
}

QString WholeNumberFromZero(const QString &name, const QString &value)
{
    const auto number = ParseWireInteger(value);
    if (!number || *number < 0)
        RefuseValue(name, value, u"大于等于0的整数"_s);
    // The parsed number is written out anew, so the stored text has one spelling whatever form was
    // sent.
    return QString::number(*number);
}

// The value a row takes; nullopt keeps the row as it is (or "0" for a new counter row).
std::optional<QString> ValueOf(const ConfigurationRow &row, const NameValueList &values)
{
    const QString value = values.valueOr(QString::fromUtf16(row.key));
    const QString name = QString::fromUtf16(row.name);
    // Blanks alone count as no value for the numeric rules, but Text still stores them as sent.
    const bool none = value.trimmed().isEmpty();
    switch (row.rule) {
    case Rule::Text: return value;
    case Rule::Number: return none ? u"0"_s : Number(name, value);
    case Rule::Days: return none ? u"0"_s : WholeNumberFromZero(name, value);
    // An emptied field must not reset a running number to 0, so nothing is handed back for
    // WriteRow to store.
    case Rule::Counter: return none ? std::nullopt : std::optional(WholeNumberFromZero(name, value));
    case Rule::Flag: return value == reply::kTrue ? reply::kTrue : reply::kFalse;
    // Only one radio button is sent for the two choices: "true" picks the points basis, everything
    // else the member level.
    case Rule::Choice: return value == reply::kTrue ? u"按消费积分打折"_s : u"按会员级别打折"_s;
    }
    return std::nullopt;
}

// Inserts without looking for a row of the same name, so it relies on WriteMemberLevels having
// deleted the old levels. Two levels with the same threshold become two rows.
void AppendSettingsRow(db::Connection &db, const QString &mkey, const QString &name, const QString &value)
{
    RequireTextFits(u"systemset"_s, u"name"_s, name, {});
    RequireTextFits(u"systemset"_s, u"f_value"_s, value, {});
    db.execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"_s,
               {db::NextTableId(db, u"systemset"_s), mkey, name, value});
}

void WriteRow(db::Connection &db, const ConfigurationRow &row, const NameValueList &values)
{
    const QString mkey = QString::fromUtf16(row.mkey), name = QString::fromUtf16(row.name);
    const std::optional<QString> value = ValueOf(row, values);
    const std::optional<QString> stored = db::SettingValue(db, mkey, name);
    if (value)
        RequireTextFits(u"systemset"_s, u"f_value"_s, *value, stored.value_or(QString()));
    // With no value, an existing row is left alone and a missing one is created with "0". An
    // emptied current number over a stored "57" therefore leaves "57".
    if (value || !stored)
        db::PutSettingsRow(db, mkey, name, value.value_or(u"0"_s));
}

// The member levels replace every other discount row: threshold "je" n, rate "zk" n (both
// numbers: a missing rate is no discount of 0), for n from 1 up to the first level without
// a threshold.
void WriteMemberLevels(db::Connection &db, const NameValueList &values)
{
    // The three names spared are the discount rows that WriteRow has just written. The test for
    // NULL is needed because NULL NOT IN (...) is not true in SQL, and such rows would otherwise
    // stay.
    db.execute(u"DELETE FROM systemset WHERE mkey = ? AND (name IS NULL OR name NOT IN (?, ?, ?))"_s,
               {kDiscountKey, u"自动打折"_s, u"购买次数积分率"_s, u"打折依据"_s});
    // Each level needs an item of its own, so the item count is a sufficient upper bound.
    for (qsizetype level = 1; level <= values.items().size(); ++level) {
        const QString threshold = values.valueOr(u"je%1"_s.arg(level));
        // A gap ends the list: with je1, je2 and je4 filled, the fourth level is not stored.
        if (threshold.isEmpty())
            break;
        // The threshold goes into the name column and the rate into f_value: je1 = 1000 with zk1 =
        // 0.9 gives the row "1000", "0.9".
        AppendSettingsRow(db, kDiscountKey, Number(u"客户消费积分大于等于"_s, threshold),
                          Number(u"折扣率"_s, values.valueOr(u"zk%1"_s.arg(level))));
    }
}

} // namespace

QString Xtpz(Tglasses &session, const QStringList &args)
{
    // Checked before the list is parsed or a transaction begins, so an operator without the right
    // changes nothing.
    if (!session.HasRight(u"系统配置权限"_s))
        return reply::kFalse;
    const NameValueList values = NameValueList::fromWire(args[0]);
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        for (const ConfigurationRow &row : kRows)
            WriteRow(db, row, values);
        WriteMemberLevels(db, values);
        return reply::kTrue;
    });
}

} // namespace kalvo::server
