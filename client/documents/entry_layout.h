#pragma once
// The layout rows of an entry name in the settings database "health"
// (`writeset`): the header and line tables, and the shown header and line
// fields in `ord` order. A chosen field names a "display,key,id" triple in
// `efname`; a typed one names its field.

#include <QList>
#include <QPair>
#include <QString>

namespace kalvo::db {
class Connection;
class Row;
}

namespace kalvo::client {

struct LayoutRow {
    int ord = 0;
    QString etname;
    QString efname;
    QString cfname;
    QString wkind;   // "手填" typed, "选择" chosen
    QString wobject; // "dbedit", "dbmemo", "dbcombobox", "edit"
    QString xzname;  // the chooser, "日期选择" for a date
    QString xzparam;
    QString slist;
    QString def;
    QString site; // "上" above the grids, "下" below
    int lft = 0;
    int tp = 0;
    int width = 0;
    int height = 0;
    bool readonly = false;
    bool beg = false;
    bool require = false;

    static LayoutRow FromRow(const db::Row &row);

    bool chosen() const { return wkind == u"选择"; }
    bool hasTriple() const { return efname.contains(u','); }
    // Items 1 to 3 of the triple; a field without one is its own key.
    QString displayField() const;
    QString keyField() const;
    QString idField() const;
    bool isDate() const { return xzname == u"日期选择"; }
};

struct EntryLayout {
    QString mainTable;
    QString detailTable;
    QList<LayoutRow> header;
    QList<LayoutRow> lines;

    const LayoutRow *headerRow(int ord) const;
    // The first shown header row of `efname`, letter case ignored.
    const LayoutRow *headerField(QStringView efname) const;
    const LayoutRow *lineRow(QStringView cfname) const;
};

EntryLayout ReadEntryLayout(db::Connection &health, const QString &entryName);

// Before a build: the retail bill's price column follows "零售单中的价格不可以修改";
// an order's delivered quantities are editable only when an order is changed.
void AdjustRetailPriceColumn(db::Connection &health, bool priceLocked);
void AdjustOrderColumns(db::Connection &health, const QString &entryName, const QString &action);

// Stores the filter a header field's chooser opens with next time.
void WriteChooserFilter(db::Connection &health, const QString &entryName, int ord, const QString &filter);

// Stores each (caption, width) into the first line row of that caption.
void WriteLineWidths(db::Connection &health, const QString &entryName, const QList<QPair<QString, int>> &widths);

// The chooser filter stored in the line row `ord` (its `xzparam`), and storing one.
QString LineFilter(db::Connection &health, const QString &entryName, int ord);
void WriteLineFilter(db::Connection &health, const QString &entryName, int ord, const QString &filter);

} // namespace kalvo::client
