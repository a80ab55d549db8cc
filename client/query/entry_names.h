#pragma once
// The entry layouts that open a row's document or partner record: the
// document kind's "…录入" and the partner kind's record layout.

#include "client/core/partner_entry.h"

#include <QString>

namespace kalvo::client {

class ResultGrid;

// The cell of the last column captioned "单据名称" that is not empty in `row`.
QString DocumentNameInRow(const ResultGrid &grid, int row);

} // namespace kalvo::client
