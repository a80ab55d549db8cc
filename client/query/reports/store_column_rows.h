#pragma once
// The result rows of a distribution view's store columns in `readset`: a
// row ("t" + the store's name, captioned with the name) is added for each
// store that has none, and the rows of stores that are gone (deleted or
// renamed) and any other row besides the view's fixed columns are removed.
// The rows stay so; a new row is shown only where the view says.

#include <QString>
#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class StoreColumns;

struct StoreColumnRows {
    QString rname;               // the view's result rows
    QStringList fixedColumns;    // their `efname`, left alone
    int firstOrd = 0;            // of the first row added in a run, the next ones counting on
    bool shown = false;          // added rows get `ifr` "true"
    bool namedRows = false;      // added rows get `idstring` = the store's name
    bool namesEmptyRows = false; // a row without `idstring` takes its caption
};

void UpdateStoreColumnRows(db::Connection &health, const StoreColumnRows &view, const StoreColumns &stores);

} // namespace kalvo::client
