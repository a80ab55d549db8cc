#pragma once
// One field row of an entry layout (`writeset`, "主表字段" or "细表字段"). A
// chosen field names a "display,key,id" triple in `efname`; a typed one names
// its field.

#include <QString>

namespace kalvo::db {
class Connection;
class Row;
} // namespace kalvo::db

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
    bool ifkey = false;  // one of the fields that together must not repeat
    bool ifonly = false; // a value that must not repeat alone

    static LayoutRow FromRow(const db::Row &row);

    bool chosen() const { return wkind == u"选择"; }
    bool hasTriple() const { return efname.contains(u','); }
    // Items 1 to 3 of the triple; a field without one is its own key.
    QString displayField() const;
    QString keyField() const;
    QString idField() const;
    bool isDate() const { return xzname == u"日期选择"; }
};

// Stores the filter the chooser of the "主表字段" row `ord` opens with next time.
void WriteChooserFilter(db::Connection &health, const QString &entryName, int ord, const QString &filter);

} // namespace kalvo::client
