#include "client/query/window_start.h"

#include "client/query/query_kinds.h"
#include "client/shell/remote_data.h"
#include "client/shell/setting_rows.h"

#include <QSet>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

bool SettingIsTrue(const db::RowSet &rows, const QString &group, const QString &name)
{
    const qsizetype row = SettingRowIndex(rows, group, name);
    return row >= 0 && rows[row].flag(u"f_value");
}

// The labels whose edits a value preset of `kind` fills, in the preset's order.
QStringList PresetLabels(const QString &kind)
{
    if (kind == qkind::kFittings || kind == qkind::kPoints)
        return {u"客户编号"_s, u"客户全名"_s};
    if (kind == qkind::kStaffCommission || kind == qkind::kEyeTests || kind == qkind::kGlassesMade)
        return {u"职员姓名"_s, u"起始日期"_s, u"终止日期"_s};
    return {};
}

bool RunsCustomPreset(const QString &kind, const QString &preset)
{
    static const QSet<QString> presets{u"查询今天生日的客户"_s, u"查询今天需复查的客户"_s, u"查询需提醒的批发客户"_s,
                                       u"查询需提醒的供货商"_s};
    return kind == qkind::kReceivables || (kind == qkind::kPartners && presets.contains(preset));
}

bool RunsCommonAtOnce(const QString &kind, const QString &preset)
{
    return !QueryKindNamed(kind).conditionArea || kind == qkind::kUpperLimitAlarm || kind == qkind::kLowerLimitAlarm ||
           kind == qkind::kFollowUps || (kind == qkind::kReceivableDocuments && preset == u"查询当前应收单据"_s);
}

} // namespace

QueryWindowSettings ReadQueryWindowSettings(RemoteData &server)
{
    const db::RowSet rows = server.open(DataSetProvider2, u"select mkey,name,f_value from systemset"_s);
    QueryWindowSettings settings;
    settings.largeFont = SettingIsTrue(rows, u"其它配置"_s, u"操作界面使用大字体"_s);
    settings.showZeroBalances = !SettingIsTrue(rows, u"查询配置"_s, u"不显示应收应付为零的单据"_s);
    return settings;
}

StartUp StartUpOf(const QString &kind, const QString &preset)
{
    if (RunsCommonAtOnce(kind, preset))
        return {StartUpRun::Common, {}};
    if (RunsCustomPreset(kind, preset))
        return {StartUpRun::Custom, {}};
    const QStringList labels = PresetLabels(kind);
    if (labels.isEmpty() || preset.isEmpty())
        return {};
    StartUp start{StartUpRun::Common, {}};
    const QStringList values = preset.split(u':');
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i)
        start.fills << qMakePair(labels[i], values[i]);
    return start;
}

} // namespace kalvo::client
