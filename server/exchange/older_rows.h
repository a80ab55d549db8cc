#pragma once
// The rows of an older version's data set as this version keeps them: the
// tables taken over and their order, the copy by name and the conversions
// of the columns that changed between the versions.

#include "platform/db/record.h"
#include "platform/db/row_set.h"

#include <QList>
#include <QString>

namespace kalvo::server {

struct OlderTable {
    QString name;          // as the older data set names it ("T_BLOB")
    bool optional = false; // a data set without it leaves the local table as it is
};

// The 21 tables in the order they are taken over.
const QList<OlderTable> &OlderTables();

// Whether the older row of `table` (lower case) is taken over: settings rows
// that this version no longer has are not.
bool TakesOver(const QString &table, const db::Row &older);

// Sets every column of `row` that the older row also has (names compared
// without regard to case) to the older value in the column's type; a blob
// bound for a text column is GB2312 text.
void CopyByName(const db::Row &older, db::Record &row);

// The conversions of a row of `table` (lower case) after the copy by name.
void ConvertOlderRow(const QString &table, const db::Row &older, db::Record &row);

// An operator's password from its halves: each character of `odd` followed
// by the character of `even` at the same place, while `even` has one.
QString JoinPasswordHalves(const QString &odd, const QString &even);

// The goods category tree with the top nodes "服务项目" and "设备" appended,
// each when the tree has no top node of that name.
QString WithServiceNodes(const QString &goodsTree);

} // namespace kalvo::server
