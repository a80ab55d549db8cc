/*
 * Keeps one window's setting rows and the table counters in a single dataset and sends changes
 * back in one go. Lookups work on what read loaded, so read comes first; stage collects changes,
 * and apply sends them and reads again.
 */
#include "client/exchange/exchange_settings.h"

#include "client/core/account_settings.h"
#include "client/core/setting_rows.h"
#include "platform/db/row_set.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kCounterKey = u"标识"_s;

} // namespace

ExchangeSettings::ExchangeSettings(RemoteData &data, QString mkey)
    : rows_(data, DataSetProvider1), mkey_(std::move(mkey))
{}

void ExchangeSettings::read()
{
    missing_.clear();
    const SettingsRows wanted{
        .columns = u"id, mkey, name, f_value"_s, .groups = {mkey_, kCounterKey}, .inIdOrder = true};
    rows_.open(SettingsSql(wanted));
}

qsizetype ExchangeSettings::rowOf(const QString &mkey, const QString &name) const
{
    return SettingRowIndex(rows_.rows(), mkey, name);
}

// A row with an empty value answers an empty string, which differs from no row at all.
std::optional<QString> ExchangeSettings::value(const QString &name) const
{
    const qsizetype row = rowOf(mkey_, name);
    if (row < 0)
        return std::nullopt;
    return rows_.rows()[row].text(u"f_value");
}

std::optional<QString> ExchangeSettings::counter(const QString &table) const
{
    const qsizetype row = rowOf(kCounterKey, table);
    if (row < 0)
        return std::nullopt;
    return rows_.rows()[row].text(u"f_value");
}

// An existing row is edited in the dataset; otherwise the pair waits in missing_. Staging a
// missing name twice, in any letter case, keeps one pair with the last value.
void ExchangeSettings::stage(const QString &name, const QString &value)
{
    if (rowOf(mkey_, name) >= 0) {
        stageExisting(name, value);
        return;
    }
    for (auto &[missingName, missingValue] : missing_)
        if (missingName.compare(name, Qt::CaseInsensitive) == 0) {
            missingValue = value;
            return;
        }
    missing_.append({name, value});
}

void ExchangeSettings::stageExisting(const QString &name, const QString &value)
{
    const qsizetype row = rowOf(mkey_, name);
    // An equal value makes no edit, so apply has nothing to send for it.
    if (row >= 0 && rows_.rows()[row].text(u"f_value") != value)
        rows_.edit(row, u"f_value"_s, value);
}

void ExchangeSettings::apply()
{
    for (const auto &[name, value] : missing_)
        rows_.append({{u"mkey"_s, mkey_}, {u"name"_s, name}, {u"f_value"_s, value}});
    // The rows now sit in the dataset; keeping the pairs would append them twice at the next
    // apply.
    missing_.clear();
    if (!rows_.hasChanges())
        return;
    ApplySettingChanges(rows_);
    read();
}

} // namespace kalvo::client
