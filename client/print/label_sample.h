#pragma once
// The sample goods of the label layout: before the label dialog opens, the
// barcode row and the items of the goods columns ("编号", "全名", "单位",
// "价格", "调拨价", "产地", "供货商") take one goods' values, which the
// labels of one kind print; a document also names its agent ("经手人：").
// Missing rows are made, printed; all in one transaction.

#include "client/print/print_layout.h"

#include <optional>

namespace kalvo::db {
class Row;
}

namespace kalvo::client {

void WriteLabelSample(PrintLayoutStore &store, const db::Row &goods, const std::optional<QString> &agentName);

} // namespace kalvo::client
