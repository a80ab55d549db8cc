/*
 * Keeps the dialog's remembered date range as name/value rows. A caller opens a data set on
 * DateRangeSql and reads it through ReadSavedDateRange. On closing, StageDateRangeSave puts the
 * new values into the same rows through Stage, one setting at a time.
 */
#include "client/shell/date_range_settings.h"

#include "client/core/account_settings.h"
#include "client/core/client_dataset.h"
#include "platform/db/row_set.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kRangeKey = u"日期录入"_s;
const QString kAutoSave = u"是否自动保存"_s;
const QString kStart = u"起始日期"_s;
const QString kEnd = u"终止日期"_s;

void Stage(ClientDataSet &rows, const QString &name, const QString &value)
{
    // A missing name gets a new row and an equal value stages nothing, so saving an unchanged
    // range leaves the data set as it was.
    const qsizetype row = rows.locate(u"name", name);
    if (row < 0)
        rows.append({{u"mkey"_s, kRangeKey}, {u"name"_s, name}, {u"f_value"_s, value}});
    else if (rows.rows()[row].text(u"f_value") != value)
        rows.edit(row, u"f_value"_s, value);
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
    return SettingsSql({.columns = u"id, name, f_value"_s, .groups = {kRangeKey}, .inIdOrder = true});
}

SavedDateRange ReadSavedDateRange(const db::RowSet &rows)
{
    // The flag must be exactly "true"; a missing row reads as off, yet the start is still given
    // back.
    return {ValueOf(rows, kStart), ValueOf(rows, kAutoSave) == u"true"};
}

void StageDateRangeSave(ClientDataSet &rows, bool save, const QString &start, const QString &end)
{
    if (save) {
        Stage(rows, kAutoSave, u"true"_s);
        Stage(rows, kStart, start);
        Stage(rows, kEnd, end);
    } else if (rows.locate(u"name", kAutoSave) >= 0) {
        Stage(rows, kAutoSave, u"false"_s);
    }
}

} // namespace kalvo::client
