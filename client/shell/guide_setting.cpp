#include "client/shell/guide_setting.h"

#include "client/shell/client_dataset.h"
#include "platform/db/row_set.h"

namespace kalvo::client {
namespace {

const QString kGuideRow = QStringLiteral("操作流程");

QString FlagText(bool shown)
{
    return shown ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString GuideSettingSql()
{
    return QStringLiteral("select id, name, f_value from systemset where mkey='启动显示'");
}

bool GuideShownAtStart(const ClientDataSet &rows)
{
    const qsizetype row = rows.locate(u"name", kGuideRow);
    return row >= 0 && rows.rows()[row].text(u"f_value") == FlagText(true);
}

void StageGuideShownAtStart(ClientDataSet &rows, bool shown)
{
    const qsizetype row = rows.locate(u"name", kGuideRow);
    if (row >= 0 && rows.rows()[row].text(u"f_value") != FlagText(shown))
        rows.edit(row, QStringLiteral("f_value"), FlagText(shown));
}

} // namespace kalvo::client
