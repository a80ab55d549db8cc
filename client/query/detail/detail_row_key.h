#pragma once
// The key of the detail window's current row: the text of its first grid
// column (the first hidden key column) read as a whole number. A row without
// key (an empty cell, a row below the data) and a key that is no whole number
// give none; the handlers on the row then do nothing.

#include <QtGlobal>
#include <optional>

namespace kalvo::client {

class DetailView;

std::optional<qint64> RowKey(DetailView &view);

} // namespace kalvo::client
