#pragma once
// Printing a list window's grid through the print dialog: the grid as the
// user sees it (the row numbers "行号", then the visible columns in their
// shown order) becomes the layout's "表格" rows and the print table's
// columns "AB1", "AB2" …; a column no longer shown is left unprinted, or its
// row deleted; the footer shows the operator, the print date and the page.

#include <QStringList>
#include <optional>

class QTableWidget;
class QWidget;

namespace kalvo::client {

class PrintLayoutStore;
class PrintTable;
class TFmain;

inline const QString kRowNumberCaption = QStringLiteral("行号");

// What a list grid shows, as printed: its captions from the row-number column on, and
// the cells of every row that holds a record, in the same order.
struct PrintedList {
    QStringList captions;
    QList<QStringList> rows;
};

// The row-number column first, then the visible columns in shown order; a
// row whose row-number cell is empty holds no record.
PrintedList PrintedListOf(const QTableWidget &grid, int rowNumberColumn);

// A column printed beside the grid's from a field of its own, as the salary
// slips' "签字" ("AB177"), kept whatever the grid shows.
struct ExtraColumn {
    QString caption;
    QString field;
    double width = 0;
};

enum class GoneColumns {
    Unprinted, // their "表格" rows stay, with `ifp` "false"
    Deleted,
};

struct ListPrint {
    QString layoutName;
    GoneColumns gone = GoneColumns::Unprinted;
    bool clearTop = false;                  // the values of the "上部" items are emptied
    std::optional<QStringList> bottomPanels; // "label：value" texts that become the "下部" items
    QList<ExtraColumn> extraColumns;         // after the grid's columns
};

// Brings the layout's rows up to date for printing `grid` as `operatorName`.
void PrepareListLayout(PrintLayoutStore &store, const ListPrint &print, const PrintedList &grid,
                       const QString &operatorName);
// Makes `table` anew with one column per caption and fills it with the rows.
void FillListTable(PrintTable &table, const PrintedList &grid);

// The whole print: an empty list prints nothing and opens no dialog;
// otherwise the layout and the table are prepared and the dialog shown.
// Answers whether a page was previewed, printed or written.
bool PrintList(TFmain &main, const ListPrint &print, const PrintedList &grid, QWidget *parent);

} // namespace kalvo::client
