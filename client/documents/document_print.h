#pragma once
// What the entry window's print writes: the document's print layout (its
// kind and "打印") follows the header fields, totals, amounts in capitals,
// the grid's columns, the operator and the company data, so a layout grows
// with its entry layout; the lines go to the print table.
//
// Header items are looked up among the "上部"/"下部" rows only and footer
// and company items among the "表尾" rows only, so a header field named like
// a column never moves that column out of the table. A row the user changed
// in the print dialog keeps its `ifp`, `ord` and width.

#include <QHash>
#include <QStringList>
#include <optional>

namespace kalvo::client {

class PrintLayoutStore;
class PrintTable;

// A shown header field of the entry layout.
struct HeaderItem {
    QString cfname;
    int ord = 0;
    QString site;                // "上" above the lines, "下" below
    std::optional<QString> text; // its control's text; none without a control
    bool memo = false;
};

// One detail grid: the captions and the cells of its lines, both from the
// row-number column on (column 1 of the grid), only lines with goods or a subject.
struct GridLines {
    QStringList captions;
    QList<QStringList> lines;
};

struct DocumentPrint {
    QString entryName;
    QList<HeaderItem> header;
    QHash<QString, QString> totals;        // by label ("hjnumber" …): only the labels the window has
    QString dealAmount;                    // the header field `cjmoney`
    GridLines grid;                        // the printed grid (the finished products of 拆装/生产单)
    std::optional<GridLines> rawMaterials; // the first grid of 拆装/生产单
    QString runner;                        // the document's operator, or the one logged in
    QHash<QString, QString> company;       // "本单位信息" rows by name
};

// The entry name less "录入", and "打印".
QString DocumentLayoutName(const QString &entryName);

void PrepareDocumentLayout(PrintLayoutStore &store, const DocumentPrint &print);
// The lines of the last memo field; none without one.
std::optional<QStringList> DocumentMemoLines(const DocumentPrint &print);
// "AB1" … one per grid column from the row numbers on; 拆装/生产单 lists
// "原材料：" and "成品：" before the lines of each grid.
void FillDocumentTable(PrintTable &table, const DocumentPrint &print);

} // namespace kalvo::client
