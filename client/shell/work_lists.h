#pragma once
// What the work chooser lists: for each page of its notebook the tabs, each
// with one list of names. The names are the document kinds to enter or pick
// and the captions of the main window's menu items that a choice clicks, so
// they must match the menu captions exactly.

#include <QList>
#include <QStringList>

namespace kalvo::client {

struct WorkList {
    QString grid; // the list's name ("StringGrid1" …)
    QString tab;
    QStringList names;
};

struct WorkPage {
    QString name;   // "wcheck", "read", "wbaseinfo", "qcinfo"
    QString header; // the caption row above the names; empty: hidden
    QList<WorkList> lists;
};

enum WorkPageIndex { kDocumentsPage, kQueriesPage, kBaseInfoPage, kOpeningPage };

// The pages in notebook order (WorkPageIndex).
const QList<WorkPage> &WorkPages();
// The page of a work mode ("业务录入" …); -1 for a mode the chooser does not know.
int WorkPageOf(const QString &workMode);
// The menu item that a query name clicks where the item's caption differs
// from the name ("现金银行查询" clicks "N47" "现金银行"); empty for the others,
// which click the first item captioned with the name.
QString QueryItem(const QString &name);

} // namespace kalvo::client
