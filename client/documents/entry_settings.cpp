/*
 * Loads the account set's settings in one read and answers later lookups from memory, so a change
 * on the server shows only after another Read. Values are kept under a joined group-and-name key,
 * and the discount rows are kept a second time as a list, because a hash would lose their order.
 * An operator's right is not part of that store: each call for one runs its own query, except for
 * the super user.
 */
#include "client/documents/entry_settings.h"

#include "client/core/account_settings.h"
#include "client/core/login_state.h"
#include "client/core/remote_data.h"
#include "client/core/sql_text.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kDiscountGroup = u"打折配置"_s;

// The separator keeps pairs apart that plain joining would merge: "ab" with "c" and "a" with "bc"
// give different keys.
QString Key(const QString &group, const QString &name)
{
    return group + u'\x1f' + name;
}

} // namespace

EntrySettings EntrySettings::Read(RemoteData &server)
{
    EntrySettings settings;
    const SettingsRows wanted{.columns = u"mkey, name, f_value"_s,
                              .groups = {u"其它配置"_s, u"单据打印配置"_s, kNumberingGroup, kDiscountGroup, u"标识"_s},
                              .inIdOrder = true};
    const db::RowSet rows = AccountSettings(server).read(DataSetProvider2, wanted);
    for (const db::Row &row : rows) {
        const QString group = row.text(u"mkey"), name = row.text(u"name"), value = row.text(u"f_value");
        // The first row of a repeated name wins, whereas the discount list below takes the repeats
        // too.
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
    // The comparison is exact, so "True" or "1" counts as off.
    return value(group, name) == u"true";
}

RightParam UserRightParam(RemoteData &server, const QString &operatorName, const QString &right)
{
    if (operatorName == kSuperUser)
        return {true, u"0"_s};
    const db::RowSet rows = server.open(
        DataSetProvider1, u"select userright.ifhave, userright.f_param from userinfo, rightinfo, userright "
                          "where userright.userid=userinfo.id and userright.rightid=rightinfo.id and userinfo.name="_s +
                              SqlText(operatorName) + u" and rightinfo.name="_s + SqlText(right) +
                              u" order by userright.id"_s);
    // No row means not held with an empty parameter, not the "0" of the super user.
    if (rows.isEmpty())
        return {};
    return {rows.first().flag(u"ifhave"), rows.first().text(u"f_param")};
}

} // namespace kalvo::client
