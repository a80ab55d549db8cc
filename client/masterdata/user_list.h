#pragma once
// The operator list of TFuserinfo without widgets: its columns from the
// `writeset` rows of "用户信息录入", the reads of the list and of one
// operator, and the column widths written back by caption. Every read of
// `userinfo` names its columns: the server refuses reading `f_password`, so
// a layout row naming it is left out.

#include "client/masterdata/list_query.h"

#include <QPair>

namespace kalvo::client {

inline const QString kUserListEntry = QStringLiteral("用户信息录入");

// The list's table and shown columns in `ord` order, the id's row first.
RecordListLayout ReadUserListLayout(db::Connection &health);
// Every operator, in id order; empty without a table or columns.
QString UserListSql(const RecordListLayout &layout);
// `columns` of the operator `id`; empty when `id` is no whole number.
QString OperatorSql(const QString &id, const QStringList &columns);
// Stores each (caption, width) into the captioned row of that caption
// (letter case ignored); captions without a row are skipped.
void WriteUserListWidths(db::Connection &health, const QList<QPair<QString, int>> &widths);

} // namespace kalvo::client
