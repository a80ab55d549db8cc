#pragma once
// The SQL of the master-data lists (TFbaseinfo): the kind's columns from its
// `writeset` rows, the list at show, after a search and of one record, and
// the loyalty-point rate and the labels of the goods of a search.
//
// "主表名" names the plain table the server writes. A column row of three
// pieces "display,key,refkey" with `etname` T lists T's display column: the
// list joins "left join T on T.refkey=<main>.key" itself. In a list with a
// join every bare column name of the select list, of the kind's conditions
// and order and of the search answers (which the dialog writes bare, or
// qualified by "goods.") is qualified by the main table, so no name is
// ambiguous; a list without a join keeps every text as it comes.
//
// Ids enter as whole numbers (an id that is none makes no statement), the
// payroll year and month as quoted literals.

#include "client/masterdata/list_grid.h"
#include "client/shell/layout_row.h"

#include <QStringList>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// The kind's list table and its shown columns (`ifw` "true", in `ord` order;
// the id's row, `ord` 0 or less, first).
struct RecordListLayout {
    QString mainTable;
    QList<LayoutRow> columns;

    bool joined() const;
    QString selectList() const;
    // The main table followed by its joins.
    QString fromText() const;
    // The grid's shown columns: the rows after the id's.
    QList<ListGridColumn> gridColumns() const;
    // `text` (a condition or an order) as it stands in this list's query.
    QString inList(const QString &text) const;
};

RecordListLayout ReadRecordListLayout(db::Connection &health, const QString &kind);

// A list query in its parts; `conditions` are joined by " where " and " and ".
struct ListQuery {
    QString select;
    QString from;
    QStringList conditions;
    QString order;

    // " where " and the conditions; empty without conditions.
    QString condition() const;
    QString text() const;
};

// What the caller hands the list window besides the kind.
struct ListInput {
    QString kind;
    QString customerInfo; // "id:number:name" of the case records' customer
    QString payYear;
    QString payMonth;
};

// Whether the kind is listed when the window shows (else only by a search).
bool ListedAtShow(const QString &kind);
// The dialog mode of the kind's search; empty for a kind without one.
QString SearchMode(const QString &kind);

// The list at show; nothing when the case records' customer id is no number.
std::optional<ListQuery> ShowQuery(const RecordListLayout &layout, const ListInput &input);
// The list after a search with the dialog's answers.
ListQuery SearchQuery(const RecordListLayout &layout, const QString &kind, const QStringList &answers);
// The one record `id`; empty when `id` is no whole number.
QString RecordSql(const RecordListLayout &layout, const QString &id);
// Sets the loyalty-point rate of every goods that `search` listed.
QString LoyaltyRateSql(const ListQuery &search, double rate);
// Every column of the goods that `search` listed, in its order.
QString SearchedGoodsSql(const ListQuery &search);

// `text` with its bare column names qualified by `table`: names that are not
// SQL words, not already qualified, not called as functions and not inside
// quoted literals.
QString QualifyColumns(const QString &text, const QString &table);

} // namespace kalvo::client
