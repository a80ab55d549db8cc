/*
 * Reads and stores single settings of one `systemset` group, each through a short-lived
 * ClientDataSet opened on the row of that name. Storing looks the row up first, changes the
 * dataset and then applies the change to the table.
 */
#include "client/core/sms_texts.h"

#include "client/core/client_dataset.h"
#include "client/core/setting_sql.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kSmsKey = u"短信管理"_s;

QString RowSql(const QString &name)
{
    return SettingRowSql(u"id, name, f_value"_s, kSmsKey, name);
}

QString ReadRow(RemoteData &data, const QString &name)
{
    ClientDataSet rows(data, DataSetProvider1);
    rows.open(RowSql(name));
    return rows.rows().isEmpty() ? QString() : rows.rows().first().text(u"f_value");
}

} // namespace

QString ReadSmsText(RemoteData &data, const QString &kind)
{
    return ReadRow(data, kind);
}

void StoreSmsText(RemoteData &data, const QString &kind, const QString &text)
{
    ClientDataSet rows(data, DataSetProvider1);
    // The lookup ignores case, so a `kind` that differs only in case edits the existing row, whose
    // stored name stays.
    rows.open(RowSql(kind));
    if (rows.rows().isEmpty())
        rows.append({{u"id"_s, 0}, {u"mkey"_s, kSmsKey}, {u"name"_s, kind}, {u"f_value"_s, text}});
    else
        rows.edit(0, u"f_value"_s, text);
    rows.applyUpdates(u"systemset"_s);
}

QString ReadSmsUser(RemoteData &data)
{
    return ReadRow(data, u"用户名"_s);
}

} // namespace kalvo::client
