#include "client/shell/date_range_settings.h"

#include "client/shell/client_dataset.h"
#include "platform/db/row_set.h"

namespace kalvo::client {
namespace {

const QString kRangeKey = QStringLiteral("日期录入");
const QString kAutoSave = QStringLiteral("是否自动保存");
const QString kStart = QStringLiteral("起始日期");
const QString kEnd = QStringLiteral("终止日期");

void Stage(ClientDataSet &rows, const QString &name, const QString &value)
{
    const qsizetype row = rows.locate(u"name", name);
    if (row < 0)
        rows.append(
            {{QStringLiteral("mkey"), kRangeKey}, {QStringLiteral("name"), name}, {QStringLiteral("f_value"), value}});
    else if (rows.rows()[row].text(u"f_value") != value)
        rows.edit(row, QStringLiteral("f_value"), value);
}

QString ValueOf(const db::RowSet &rows, const QString &name)
{
    for (const db::Row &row : rows)
        if (row.text(u"name").compare(name, Qt::CaseInsensitive) == 0)
            return row.text(u"f_value");
    return {};
}

} // namespace

QString DateRangeSql()
{
    return QStringLiteral("select id, name, f_value from systemset where mkey='日期录入'");
}

SavedDateRange ReadSavedDateRange(const db::RowSet &rows)
{
    return {ValueOf(rows, kStart), ValueOf(rows, kAutoSave) == QLatin1String("true")};
}

void StageDateRangeSave(ClientDataSet &rows, bool save, const QString &start, const QString &end)
{
    if (save) {
        Stage(rows, kAutoSave, QStringLiteral("true"));
        Stage(rows, kStart, start);
        Stage(rows, kEnd, end);
    } else if (rows.locate(u"name", kAutoSave) >= 0) {
        Stage(rows, kAutoSave, QStringLiteral("false"));
    }
}

} // namespace kalvo::client
