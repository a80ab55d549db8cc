#pragma once
// A master-data list as its prints see it: the row-number column "行号" and
// the shown columns in order, and the rows that hold a record; one row's
// cells by their column titles.

#include "client/print/list_print.h"

#include <QHash>

namespace kalvo::client {

class ListGrid;

PrintedList PrintedListOf(const ListGrid &grid);
// The cells of `row` in the shown columns by title (the first of equal titles).
QHash<QString, QString> ShownFieldsOf(const ListGrid &grid, int row);

} // namespace kalvo::client
