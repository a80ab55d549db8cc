#include "client/query/detail/detail_row_key.h"

#include "client/query/detail/detail_window.h"
#include "client/query/result_grid.h"
#include "client/shell/number_check.h"

namespace kalvo::client {

std::optional<qint64> RowKey(DetailWindow &window)
{
    return WholeNumber(window.grid().cell(0, window.currentRow()));
}

} // namespace kalvo::client
