#include "platform/db/counters.h"

#include "common/auto_numbers.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/settings_row.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

const QString kSystemset = u"systemset"_s;

// Adds `step` to the counter row (an empty value counts as 0) and answers the new value, or 0
// when the row is missing.
qint64 Increment(Connection &c, const QString &mkey, const QString &name, qint64 step)
{
    static const QString sql =
        u"UPDATE systemset SET f_value = "
        "CAST(CAST(COALESCE(NULLIF(TRIM(f_value), ''), '0') AS BIGINT) + CAST(? AS BIGINT) AS TEXT) "
        "WHERE %1 RETURNING f_value"_s.arg(kSettingsRowMatch);
    const std::optional<QVariant> value = c.queryValue(sql, {step, mkey, name});
    return value ? IntegerOf(*value) : 0;
}

// A missing row is created by one connection while another may be creating it
// too; the loser finds the winner's row on its next try.
constexpr int kCreateAttempts = 50;

[[noreturn]] void CannotCreate(const QString &name)
{
    throw DbError(ErrorKind::Busy, u"cannot create the counter row %1"_s.arg(name));
}

// Appends a counter row unless another connection made it (or took its id) first;
// answers whether it did.
bool InsertCounterRow(Connection &c, qint64 id, const QString &mkey, const QString &name, const QString &value)
{
    return c.execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT DO NOTHING"_s,
                     {id, mkey, name, value}) == 1;
}

// The last of `count` new systemset row ids, from the "systemset" counter. A
// missing counter row is made as the next row of the table, counting itself:
// (1, "标识", "systemset", "2") on an empty table for one id.
qint64 LastSettingsRowId(Connection &c, qint64 count)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        if (const qint64 id = Increment(c, kCounterKey, kSystemset, count))
            return id;
        const qint64 own = c.query(u"SELECT MAX(id) FROM systemset"_s).first().integer(0) + 1;
        if (InsertCounterRow(c, own, kCounterKey, kSystemset, QString::number(own + count)))
            return own + count;
    }
    CannotCreate(kSystemset);
}

qint64 NextSettingsRowId(Connection &c)
{
    return LastSettingsRowId(c, 1);
}

// Adds `step` to the counter row, creating it with the value `step` when
// missing; answers the new value.
qint64 AdvanceCounter(Connection &c, const QString &mkey, const QString &name, qint64 step)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        if (const qint64 value = Increment(c, mkey, name, step))
            return value;
        if (InsertCounterRow(c, NextSettingsRowId(c), mkey, name, QString::number(step)))
            return step;
    }
    CannotCreate(name);
}

qint64 NextCounterValue(Connection &c, const QString &mkey, const QString &name)
{
    return AdvanceCounter(c, mkey, name, 1);
}

} // namespace

qint64 NextTableId(Connection &connection, const QString &table)
{
    return ReserveTableIds(connection, table, 1);
}

qint64 ReserveTableIds(Connection &connection, const QString &table, qint64 count)
{
    const qint64 last = table.compare(kSystemset, Qt::CaseInsensitive) == 0
                            ? LastSettingsRowId(connection, count)
                            : AdvanceCounter(connection, kCounterKey, table, count);
    return last - count + 1;
}

void HoldTableCounter(Connection &connection, const QString &table)
{
    static const QString sql = u"UPDATE systemset SET f_value = f_value WHERE %1 RETURNING id"_s.arg(kSettingsRowMatch);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        if (!connection.query(sql, {kCounterKey, table}).isEmpty())
            return;
        InsertCounterRow(connection, NextSettingsRowId(connection), kCounterKey, table, u"0"_s);
    }
    CannotCreate(table);
}

void RaiseTableCounter(Connection &connection, const QString &table)
{
    const qint64 largest =
        connection.query(u"SELECT MAX(id) FROM %1"_s.arg(QuoteIdentifier(table.toLower()))).first().integer(0);
    const std::optional<QString> counter = SettingValue(connection, kCounterKey, table);
    if (!counter) {
        if (largest > 0)
            InsertCounterRow(connection, NextSettingsRowId(connection), kCounterKey, table, QString::number(largest));
    } else if (IntegerOf(*counter) < largest) {
        PutSettingsRow(connection, kCounterKey, table, QString::number(largest));
    }
}

QString NextAutoNumber(Connection &connection, const QString &kind, bool createPrefixRow)
{
    const QString counterName = kind + u"自动编号当前号码"_s;
    // A counter the configuration left holding a word is refused rather than counted from 0.
    SettingWholeNumber(connection, kNumberingKey, counterName);
    const qint64 counter = NextCounterValue(connection, kNumberingKey, counterName);
    const QString prefixName = kind + u"自动编号前缀"_s;
    const std::optional<QString> prefix = SettingValue(connection, kNumberingKey, prefixName);
    if (!prefix && createPrefixRow)
        InsertCounterRow(connection, NextSettingsRowId(connection), kNumberingKey, prefixName, QString(""));
    return AutoNumberText(prefix.value_or(QString()), counter);
}

QString NextUnusedAutoNumber(Connection &connection, const QString &kind, const QString &table)
{
    const QString taken = u"SELECT 1 FROM "_s + table + u" WHERE number = ? LIMIT 1"_s;
    return FirstUntakenNumber([&] { return NextAutoNumber(connection, kind, false); },
                              [&](const QString &number) { return !connection.query(taken, {number}).isEmpty(); });
}

} // namespace kalvo::db
