#pragma once
// Printing a window's grid through the print dialog: the grid as the user
// sees it (the row numbers "行号", then the visible columns in their shown
// order) becomes the layout's "表格" rows and the print table's columns
// "AB1", "AB2" …; a column no longer shown is left unprinted, or its row
// deleted; the window's conditions and totals become the items above and
// below the table; the footer shows the operator, the print date and the page.

#include "client/core/row_number_column.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QTableWidget;
class QWidget;

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class PrintLayoutStore;
class PrintTable;
class ClientContext;

// What a list grid shows, as printed: its captions from the row-number column on, and
// the cells of every row that holds a record, in the same order; the rows
// (indexes into `rows`) the grid shows in red print in red.
struct PrintedList {
    QStringList captions;
    QList<QStringList> rows;
    QSet<qsizetype> redRows;
};

// The row-number column first, then the visible columns in shown order; a
// row whose row-number cell is empty holds no record, one whose row-number
// cell is drawn in red prints in red.
PrintedList PrintedListOf(const QTableWidget &grid, int rowNumberColumn);

// A column printed beside the grid's from a field of its own, as the salary
// slips' "签字" ("AB177"), kept whatever the grid shows.
struct ExtraColumn {
    QString caption;
    QString field;
    double width = 0;
};

// What becomes of the items the window no longer shows: its columns, and the
// condition and total items ("名+值") of no current condition or panel.
enum class GoneColumns {
    Unprinted, // their rows stay, with `ifp` "false"
    Deleted,   // their rows go; below the table every item but a caption alone ("名")
};

// A condition printed above the table: its caption, its value as printed,
// and its place when the item is new.
struct TopItem {
    QString caption;
    QString value;
    int ord = 0;
};

// Columns found by their print-table field ("AB1" …) instead of their
// caption, as the cross-tabs' are, whose captions come from the data.
struct FieldColumns {
    int count = 0;           // the items "AB1" to "AB" + count, captioned as the grid's columns
    bool followGrid = false; // found items print, items past `count` do not
    // A block of the printed columns (from 0) the user selected: only those and the label column print.
    std::optional<std::pair<int, int>> chosen;
};

struct ListPrint {
    QString layoutName;
    GoneColumns gone = GoneColumns::Unprinted;
    bool clearTop = false;                   // the values of the "上部" items are emptied
    std::optional<QStringList> bottomPanels; // "label：value" texts that become the "下部" items
    QList<ExtraColumn> extraColumns;         // after the grid's columns
    std::optional<QList<TopItem>> topItems;  // the conditions that become the "上部" items
    // Columns printed at their shown place every time, whatever the dialog set for them.
    QStringList steadyColumns;
    bool refreshFields = false;               // every "表格" row loses its field first
    std::optional<FieldColumns> fieldColumns; // instead of columns found by caption
};

// Brings the layout's rows up to date for printing `grid` as `operatorName`.
void PrepareListLayout(PrintLayoutStore &store, const ListPrint &print, const PrintedList &grid,
                       const QString &operatorName);
// Makes `table` anew with one column per caption and fills it with the rows.
void FillListTable(PrintTable &table, const PrintedList &grid);

// Where a print runs: the settings database of the layouts, the scratch
// database of the print table, the operator, and the dialog that previews,
// prints or writes the layout's pages of the table.
struct PrintSite {
    db::Connection &health;
    db::Connection &scratch;
    QString operatorName;
    std::function<bool(const QString &layoutName, PrintTable &table)> showDialog;
};

// The layout and the table prepared, the dialog shown, the table dropped.
// Answers whether a page was previewed, printed or written.
bool PrintList(const PrintSite &site, const ListPrint &print, const PrintedList &grid);
// The same in the main window's databases; an empty list prints nothing and opens no dialog.
bool PrintList(ClientContext &context, const ListPrint &print, const PrintedList &grid, QWidget *parent);

} // namespace kalvo::client
