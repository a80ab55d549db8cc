/*
 * Reads the current row's first cell as the whole-number key its handlers work by.
 */
#include "client/query/detail/detail_row_key.h"

#include "client/query/detail/detail_view.h"
#include "client/query/result_grid.h"
#include "client/core/number_check.h"

namespace kalvo::client {

std::optional<qint64> RowKey(DetailView &view)
{
    return WholeNumber(view.grid().cell(0, view.currentRow()));
}

} // namespace kalvo::client
