/*
 * Reads and changes one yes-or-no setting that is stored as text. Both functions look up the same
 * row in a data set that the caller has opened, and share FlagText, so that reading and writing
 * agree on the spelling.
 */
#include "client/shell/guide_setting.h"

#include "client/core/account_settings.h"
#include "client/core/client_dataset.h"
#include "platform/db/row_set.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kGuideRow = u"操作流程"_s;

QString FlagText(bool shown)
{
    return shown ? u"true"_s : u"false"_s;
}

} // namespace

QString GuideSettingSql()
{
    return SettingsSql({.columns = u"id, name, f_value"_s, .groups = {u"启动显示"_s}, .inIdOrder = true});
}

bool GuideShownAtStart(const ClientDataSet &rows)
{
    const qsizetype row = rows.locate(u"name", kGuideRow);
    // The row is tested before it is used as an index. A missing row, or a text other than exactly
    // "true", means the guide stays closed.
    return row >= 0 && rows.rows()[row].text(u"f_value") == FlagText(true);
}

void StageGuideShownAtStart(ClientDataSet &rows, bool shown)
{
    const qsizetype row = rows.locate(u"name", kGuideRow);
    if (row >= 0 && rows.rows()[row].text(u"f_value") != FlagText(shown))
        rows.edit(row, u"f_value"_s, FlagText(shown));
}

} // namespace kalvo::client
