/*
 * Keeps texts as settings rows under one common key, a row for each kind. A read answers the row's
 * value, or an empty text when no row is there. Storing looks the row up with the same statement
 * and sends the change to the table systemset.
 */
#include "client/shell/sms_texts.h"

#include "client/shell/client_dataset.h"
#include "client/shell/setting_sql.h"

namespace kalvo::client {
namespace {

const QString kSmsKey = QStringLiteral("短信管理");

QString RowSql(const QString &name)
{
    return SettingRowSql(QStringLiteral("id, name, f_value"), kSmsKey, name);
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
    rows.open(RowSql(kind));
    // The first store of a kind appends its row; a later one finds it and edits row 0.
    if (rows.rows().isEmpty())
        rows.append({{QStringLiteral("id"), 0},
                     {QStringLiteral("mkey"), kSmsKey},
                     {QStringLiteral("name"), kind},
                     {QStringLiteral("f_value"), text}});
    else
        rows.edit(0, QStringLiteral("f_value"), text);
    rows.applyUpdates(QStringLiteral("systemset"));
}

QString ReadSmsUser(RemoteData &data)
{
    return ReadRow(data, QStringLiteral("用户名"));
}

} // namespace kalvo::client
