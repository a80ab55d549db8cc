#pragma once
// The master record being entered in the record editor and what the editor
// knows of it: its entry, action and table, the shown layout rows in stored
// order, the typed record, the automatic number's preview, the opening
// lending values it was loaded with, and what the save needs to compare with
// the load (the name `spelling` was made from, the number fields filled).

#include "client/shell/layout_row.h"
#include "client/shell/typed_record.h"

#include <QSet>

namespace kalvo::db {
class Row;
}

namespace kalvo::client {

struct RecordEntry {
    QString entryName;     // "零售客户录入" …
    QString entryAction;   // "添加", "修改" or "查看"
    qint64 recordId = 0;   // 0 for a new record
    QString tableName;     // of the "主表名" row
    QList<LayoutRow> rows; // "主表字段", ifw "true" and a caption, in stored order

    TypedRecord record;

    bool autoNumbered = false; // the number shown is a preview the server replaces
    QString numberPrefix;
    qint64 numberCounter = 0;

    // The opening quantity and amount an opening lending record was loaded with.
    double oldQuantity = 0;
    double oldAmount = 0;

    // The name `spelling` was last made from or was loaded with.
    QString spelledName;
    // The number fields that held a value when the record was loaded.
    QSet<QString> numbersLoaded;

    bool adding() const { return entryAction == u"添加"; }
    bool viewing() const { return entryAction == u"查看"; }
    // The text the box of `row` shows: money (a number column captioned as an amount,
    // client/core/money_figures.h) in a box that takes no typing, a viewed record's or a
    // read-only row's, as MoneyText to `moneyDecimals`; anything else as the record holds it.
    QString shownText(const LayoutRow &row, int moneyDecimals) const;
    // Takes a stored row into the record (column by name) and remembers
    // what the save compares with: the name and the number fields filled.
    void load(const db::Row &stored);
    const LayoutRow *row(int ord) const;
};

} // namespace kalvo::client
