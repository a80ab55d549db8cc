#pragma once
// The Paradox tables of an older installation (a ".db" file and, for its
// memo and blob fields, the ".mb" file beside it), read through pxlib for the
// older-version import only.
//
// The files come from outside: before pxlib reads a record the reader checks
// the file against a size bound, the header's record count times record size
// against the file's size, every field's length against its type and every
// blob pointer against the memo file, so a damaged file is a ParadoxError
// naming the table, never a crash.
//
// Values as the rows of the system hold them:
//   alpha, memo, formatted memo  text, decoded from code page 936 (GB2312);
//                                pxlib's own conversion stays off
//   short, long, autoincrement   whole number
//   number, money                double
//   date                         "yyyy-mm-dd"
//   time                         "hh:nn:ss"
//   timestamp                    "yyyy-mm-dd hh:nn:ss"
//   logical                      "true" / "false"
//   blob                         the bytes as stored (the caller decodes a
//                                blob bound for a text column)
// An empty field is NULL. Another field type is an error naming the field.

#include "platform/db/row_set.h"

#include <QString>
#include <stdexcept>

namespace kalvo::db {

inline constexpr qint64 kParadoxSizeLimit = qint64(1) << 30;

class ParadoxError : public std::runtime_error
{
public:
    ParadoxError(const QString &table, const QString &reason);
    const QString &table() const { return table_; }
    const QString &reason() const { return reason_; }

private:
    QString table_;
    QString reason_;
};

// Reads the table at `path` whole; its memo file is the ".mb" file of the same
// base name in the same folder (any letter case), when there is one.
RowSet ReadParadoxTable(const QString &path, qint64 sizeLimit = kParadoxSizeLimit);

} // namespace kalvo::db
