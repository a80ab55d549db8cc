#pragma once
// A master-data list as its prints see it: the row-number column "行号" and
// the shown columns in order, and the rows that hold a record.

#include "client/print/list_print.h"

namespace kalvo::client {

class ListGrid;

PrintedList PrintedListOf(const ListGrid &grid);

} // namespace kalvo::client
