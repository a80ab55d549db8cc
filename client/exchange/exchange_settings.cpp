#include "client/exchange/exchange_settings.h"

#include "client/shell/sql_text.h"
#include "platform/db/row_set.h"

namespace kalvo::client {
namespace {

const QString kCounterKey = QStringLiteral("标识");

} // namespace

ExchangeSettings::ExchangeSettings(RemoteData &data, QString mkey)
    : rows_(data, DataSetProvider1), mkey_(std::move(mkey))
{
}

void ExchangeSettings::read()
{
    missing_.clear();
    rows_.open(QStringLiteral("select id, mkey, name, f_value from systemset where mkey in (%1,%2)")
                   .arg(SqlText(mkey_), SqlText(kCounterKey)));
}

qsizetype ExchangeSettings::rowOf(const QString &mkey, const QString &name) const
{
    const db::RowSet &rows = rows_.rows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].text(u"mkey") == mkey && rows[i].text(u"name").compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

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
    if (row >= 0 && rows_.rows()[row].text(u"f_value") != value)
        rows_.edit(row, QStringLiteral("f_value"), value);
}

void ExchangeSettings::apply()
{
    for (const auto &[name, value] : missing_)
        rows_.append({{QStringLiteral("mkey"), mkey_}, {QStringLiteral("name"), name}, {QStringLiteral("f_value"), value}});
    missing_.clear();
    if (!rows_.hasChanges())
        return;
    rows_.applyUpdates(QStringLiteral("systemset"));
    read();
}

} // namespace kalvo::client
