#pragma once
// What the record editor reads before it builds its controls: the layout
// rows of the entry (the table of its "主表名" row, the shown "主表字段" rows
// with a caption), the automatic number of a new record, the defaults of a
// new record and a stored record to change or view.

#include "client/masterdata/record_entry.h"

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class RemoteData;
class SystemSettings;

struct RecordLayout {
    QString tableName;
    QList<LayoutRow> rows; // in stored order
    // The rows whose `readonly` is exactly "false": leaving their emptied
    // reference box clears the record's key.
    QSet<int> keyClearing;
};

// `rows` in `ord` order (rows of one `ord` in stored order).
QList<LayoutRow> InOrdOrder(QList<LayoutRow> rows);

RecordLayout ReadRecordLayout(db::Connection &health, const QString &entryName);

// The number a new record of `entryName` shows: a numbered kind's prefix and
// current number + 1, padded to six digits, which the server replaces by the
// number it allocates; any other kind "000001", kept as typed.
struct NumberDefault {
    QString number;
    bool autoNumbered = false;
    QString prefix;
    qint64 counter = 0;
};
NumberDefault DefaultNumber(const QString &entryName, const SystemSettings &settings);

// What a new record starts from besides its layout rows.
struct NewRecordContext {
    QString workDate; // the login's business date, "当前日期"
    QString payYear;  // of a payroll row
    QString payMonth;
    QString customerInfo; // of a case record: id, number and name joined by ":"
};

// Fills the empty record of a new entry ("添加") from the defaults of its
// rows: "上一次的值" from the table's last record (its "标识" counter),
// "当前日期", "自动编号" (the number the server will give, passing over the
// numbers the table's rows hold), a display value of a referenced record, a literal.
void PrepareNewRecord(RecordEntry &entry, RemoteData &server, const SystemSettings &settings,
                      const NewRecordContext &context);

// Loads the stored record `entry.recordId`; false when it is gone.
bool LoadRecord(RecordEntry &entry, RemoteData &server);

} // namespace kalvo::client
