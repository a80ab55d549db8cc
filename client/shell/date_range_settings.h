#pragma once
// The date range that the dialog mode "日期录入" keeps in the account set's
// settings (`systemset`, mkey "日期录入"): "是否自动保存" ("true" when the range
// is saved), "起始日期" and "终止日期". Rows are found by name without regard to case.

#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

class ClientDataSet;

// The settings rows of the range.
QString DateRangeSql();

struct SavedDateRange {
    QString start; // empty when no start is saved
    bool autoSave = false;
};

SavedDateRange ReadSavedDateRange(const db::RowSet &rows);

// Stages what closing the dialog writes into `rows` (opened on DateRangeSql()):
// with `save`, "true" and both dates, each row edited where it differs or
// appended (its id given by the server); without, "false" in an existing
// "是否自动保存" row, the saved dates left as they are.
void StageDateRangeSave(ClientDataSet &rows, bool save, const QString &start, const QString &end);

} // namespace kalvo::client
