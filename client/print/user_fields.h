#pragma once
// User-defined fields ("ABC" followed by a number) of a local table come into
// its entry layout: a catalogue field of the table that the layout part has
// no row for gets one, hidden, so that the column chooser lists it. A pick-list
// field of the header also gets the layouts of its value list: the entry
// window caption + "录入" and the list caption + "选择".

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// The `etname` of the entry layout's "主表名" or "细表名" row; empty when missing.
QString EntryTableOf(db::Connection &health, const QString &entryName, const QString &tableRow);

// Adds the missing layout rows of `table`'s user-defined fields to the part
// `setname` ("主表字段" or "细表字段") of `entryName`, in one transaction.
void BringUserFieldsIntoLayout(db::Connection &health, const QString &entryName, const QString &setname,
                               const QString &table);

} // namespace kalvo::client
