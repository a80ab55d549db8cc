/*
 * Searches settings rows already in memory from the first to the last, either for one setting or
 * to gather them all into a hash.
 */
#include "client/core/setting_rows.h"

namespace kalvo::client {

qsizetype SettingRowIndex(const db::RowSet &rows, const QString &mkey, const QString &name)
{
    for (const db::Row &row : rows)
        if (row.text(u"mkey") == mkey && row.text(u"name").compare(name, Qt::CaseInsensitive) == 0)
            return row.index();
    return -1;
}

QString SettingText(const db::RowSet &rows, const QString &mkey, const QString &name)
{
    // A missing row and an empty value both give empty text; SettingRowIndex tells them apart.
    const qsizetype index = SettingRowIndex(rows, mkey, name);
    return index < 0 ? QString() : rows[index].text(u"f_value");
}

QHash<QString, QString> SettingValuesByName(const db::RowSet &rows)
{
    QHash<QString, QString> values;
    // Names are compared with case here, so "A" and "a" become two entries.
    for (const db::Row &row : rows)
        if (!values.contains(row.text(u"name")))
            values.insert(row.text(u"name"), row.text(u"f_value"));
    return values;
}

} // namespace kalvo::client
