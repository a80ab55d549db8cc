#pragma once
// What the master-data list windows share of their widgets: the list grid
// in a table view (whole rows selected, nothing edited in place, rows 17
// high, the id column hidden and the layout's widths) and the flat buttons
// of their button bars.

class QString;
class QTableView;
class QToolButton;

namespace kalvo::client {

class ListGrid;

void SetUpListView(QTableView &view, ListGrid &grid);
// Hides the columns of width -1 and gives the others their widths.
void ShowListColumns(QTableView &view, const ListGrid &grid);
QToolButton *FlatButton(const QString &name, const QString &caption);

} // namespace kalvo::client
