/*
 * Turns stored settings and the kind's table row into the choices a query window opens with.
 */
#include "client/query/window_start.h"

#include "client/core/account_settings.h"
#include "client/query/query_kinds.h"
#include "client/core/remote_data.h"
#include "client/core/setting_rows.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

bool SettingIsTrue(const db::RowSet &rows, const QString &group, const QString &name)
{
    // A negative index means there is no such row and reads as false: largeFont stays off, and
    // showZeroBalances, being negated, stays on.
    const qsizetype row = SettingRowIndex(rows, group, name);
    return row >= 0 && rows[row].flag(u"f_value");
}

} // namespace

QueryWindowSettings ReadQueryWindowSettings(RemoteData &server)
{
    const db::RowSet rows =
        AccountSettings(server).read(DataSetProvider2, {.columns = u"mkey,name,f_value"_s, .inIdOrder = true});
    QueryWindowSettings settings;
    settings.largeFont = SettingIsTrue(rows, u"其它配置"_s, u"操作界面使用大字体"_s);
    settings.showZeroBalances = !SettingIsTrue(rows, u"查询配置"_s, u"不显示应收应付为零的单据"_s);
    return settings;
}

StartUp StartUpOf(const QString &kind, const QString &preset)
{
    const QueryKind &row = QueryKindNamed(kind);
    // Tested before the labels, so a run at once carries no fills.
    if (row.runsAtOnce || row.presetsRunAtOnce.contains(preset))
        return {row.commonTab ? StartUpRun::Common : StartUpRun::Custom, {}};
    const QStringList &labels = row.presetLabels;
    if (labels.isEmpty() || preset.isEmpty())
        return {};
    StartUp start{StartUpRun::Common, {}};
    const QStringList values = preset.split(u':');
    // Stops at the shorter list: three labels with the preset "a:b" fill the first two, and values
    // beyond the labels are dropped.
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i)
        start.fills << qMakePair(labels[i], values[i]);
    return start;
}

} // namespace kalvo::client
