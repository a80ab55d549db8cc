#pragma once
// The lists of the opening balances window without widgets: the SQL of each
// kind (at show, for a store, after a query, the borrowed lines after the
// record editor), the grid lines a list gives and the status-bar totals.
//
// A line keeps each cell's loaded value (numbers as plain decimal text with
// 15 significant digits) apart from the text it shows: where a list cuts its
// numbers to two decimals only the shown text is cut, so totals and the
// values a change offers are those stored.

#include "client/documents/opening_kinds.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

// A field row ("主表字段") of a kind's layout.
struct OpeningField {
    QString efname; // empty for a computed column
    QString cfname;
    int ord = 0; // 0 or less: a field of the list without a column (the key)
    int width = 0;
};

// The list item of a field: the first item of a chosen field's triple, else the field itself.
QString ListItem(const QString &efname);

// The list the window shows first: built from the field rows on the kind's
// table with the kind's ending, or the fixed list of the stock and borrowed kinds.
QString ShownListSql(const OpeningKindDef &kind, const QString &table, const QList<OpeningField> &fields);
// The conditions of a goods query, each as " and " + condition.
QString QueryConditions(const QStringList &answers);
// The stock summed over all stores (no key), or one store's stock rows.
QString AllStoresSql(const QString &conditions);
QString StoreStockSql(qint64 storeId, const QString &conditions);
// The partners (every field whole) filtered by the answers of "客商查询".
QString PartnerQuerySql(const OpeningKindDef &kind, const QList<OpeningField> &fields, const QStringList &answers);
// The borrowed or lent lines, read again after the record editor.
QString BorrowedLinesSql(const OpeningKindDef &kind);

struct OpeningCell {
    QString value; // as loaded or written
    QString shown;
    bool operator==(const OpeningCell &) const = default;
};

struct OpeningLine {
    QString key;              // column 0; empty in the all-stores list
    QList<OpeningCell> cells; // the columns from 2 on
};

// How a list fills the grid: whether field 0 is the key, and whether the
// shown numbers of fields and of the computed column are cut to two decimals.
struct LineFill {
    bool keyed = true;
    bool cutFields = false;
    bool cutComputed = false;
};

// The lines of `list` under the columns `captions` (from column 2 on): the
// fields in order, the kind's computed column taking none.
QList<OpeningLine> OpeningLines(const db::RowSet &list, const QStringList &captions, const OpeningKindDef &kind,
                                LineFill fill);

// The texts of the kind's naming cells of `line`, joined by a blank ("A01 商品A").
QString LineName(const OpeningKindDef &kind, const QStringList &captions, const OpeningLine &line);

// The kind's status-bar texts: label and the sum of the loaded values of
// its columns (empty cells skipped).
QStringList TotalTexts(const OpeningKindDef &kind, const QStringList &captions, const QList<OpeningLine> &lines);

} // namespace kalvo::client
