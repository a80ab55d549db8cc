/*
 * Reads and writes single configuration values, which `systemset` keeps as text. The typed readers
 * fetch that text through SettingValue and then turn it into a number or a flag. A missing row and
 * a blank value both give 0 as a number, while other text that does not parse throws
 * SettingNotANumber. PutSettingsRow finds its row by the same condition as the readers, so a value
 * written under one spelling of a name is read back under another.
 */
#include "platform/db/settings_row.h"

#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {

std::optional<QString> SettingValue(Connection &connection, const QString &mkey, const QString &name)
{
    // Formed once: the audit reads its settings through here.
    static const QString sql = u"SELECT f_value FROM systemset WHERE %1 ORDER BY id"_s.arg(kSettingsRowMatch);
    // The values follow the order of the placeholders in kSettingsRowMatch: group first, then
    // name.
    const std::optional<QVariant> value = connection.queryValue(sql, {mkey, name});
    if (!value)
        return std::nullopt;
    return TextOf(*value);
}

SettingNotANumber::SettingNotANumber(const QString &name, const QString &value, bool whole)
    : SettingNotANumber(
          u"系统配置中“%1”的值“%2”不是%3，请在系统配置中改正。"_s.arg(name, value, whole ? u"整数"_s : u"数字"_s))
{}

// The base class keeps a UTF-8 copy for what(); text_ keeps the QString for display.
SettingNotANumber::SettingNotANumber(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}

namespace {

// 0 for an empty value, else what `parse` reads in it, else the refusal.
template <class Number>
Number ReadSettingNumber(const QString &name, const QString &value, std::optional<Number> (*parse)(QStringView),
                         bool whole)
{
    // Tested before parsing, so that a value of spaces counts as unset and is not refused.
    if (value.trimmed().isEmpty())
        return 0;
    if (const std::optional<Number> number = parse(value))
        return *number;
    throw SettingNotANumber(name, value, whole);
}

} // namespace

double SettingNumber(const QString &name, const QString &value)
{
    return ReadSettingNumber(name, value, ParseWireNumber, false);
}

qint64 SettingWholeNumber(const QString &name, const QString &value)
{
    return ReadSettingNumber(name, value, ParseWireInteger, true);
}

double SettingNumber(Connection &connection, const QString &mkey, const QString &name)
{
    // A missing row becomes an empty text, which the overload above reads as 0.
    return SettingNumber(name, SettingValue(connection, mkey, name).value_or(QString()));
}

qint64 SettingWholeNumber(Connection &connection, const QString &mkey, const QString &name)
{
    return SettingWholeNumber(name, SettingValue(connection, mkey, name).value_or(QString()));
}

bool SettingIsTrue(Connection &connection, const QString &mkey, const QString &name)
{
    const std::optional<QString> value = SettingValue(connection, mkey, name);
    return value && IsTrueFlag(*value);
}

QStringList SettingNames(Connection &connection, const QString &mkey)
{
    QStringList names;
    for (const Row &row : connection.query(u"SELECT name FROM systemset WHERE mkey = ? ORDER BY id"_s, {mkey}))
        names << row.text(0);
    return names;
}

void PutSettingsRow(Connection &connection, const QString &mkey, const QString &name, const QString &value)
{
    // `f_value = ?` stands before the match, so the new value is bound first. A row stored as
    // "Abc" is also updated for "abc" and keeps its spelling.
    static const QString update = u"UPDATE systemset SET f_value = ? WHERE %1"_s.arg(kSettingsRowMatch);
    if (connection.execute(update, {value, mkey, name}) > 0)
        return;
    // Reached only when no row matched, so an update uses up no id.
    connection.execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"_s,
                       {NextTableId(connection, u"systemset"_s), mkey, name, value});
}

} // namespace kalvo::db
