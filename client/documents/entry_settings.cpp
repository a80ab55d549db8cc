#include "client/documents/entry_settings.h"

#include "client/shell/login_state.h"
#include "client/shell/remote_data.h"
#include "client/shell/sql_text.h"

namespace kalvo::client {
namespace {

const QString kDiscountGroup = QStringLiteral("打折配置");

QString Key(const QString &group, const QString &name)
{
    return group + u'\x1f' + name;
}

} // namespace

EntrySettings EntrySettings::Read(RemoteData &server)
{
    EntrySettings settings;
    const db::RowSet rows = server.open(
        DataSetProvider2, QStringLiteral("select mkey, name, f_value from systemset where mkey in "
                                         "('其它配置', '单据打印配置', '自动编号配置', '打折配置', '标识') order by id"));
    for (const db::Row &row : rows) {
        const QString group = row.text(u"mkey"), name = row.text(u"name"), value = row.text(u"f_value");
        if (!settings.values_.contains(Key(group, name)))
            settings.values_.insert(Key(group, name), value);
        if (group == kDiscountGroup)
            settings.discountRows_.append({name, value});
    }
    return settings;
}

QString EntrySettings::value(const QString &group, const QString &name) const
{
    return values_.value(Key(group, name));
}

bool EntrySettings::on(const QString &group, const QString &name) const
{
    return value(group, name) == u"true";
}

RightParam UserRightParam(RemoteData &server, const QString &operatorName, const QString &right)
{
    if (operatorName == kSuperUser)
        return {true, QStringLiteral("0")};
    const db::RowSet rows = server.open(
        DataSetProvider1, QStringLiteral("select userright.ifhave, userright.f_param from userinfo, rightinfo, userright "
                          "where userright.userid=userinfo.id and userright.rightid=rightinfo.id and userinfo.name=") +
                              SqlText(operatorName) + QStringLiteral(" and rightinfo.name=") + SqlText(right) +
                              QStringLiteral(" order by userright.id"));
    if (rows.isEmpty())
        return {};
    return {rows.first().flag(u"ifhave"), rows.first().text(u"f_param")};
}

} // namespace kalvo::client
