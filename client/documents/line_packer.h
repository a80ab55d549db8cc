#pragma once
// One grid row as the line record the save sends: every column of the line
// table in table order, the chosen columns' key from column 0, the typed
// columns from their cells, through the grid's column map. Returns are
// stored negative; an order's new line has delivered all it ordered so far
// as "this time"; net amounts follow the money and tax.

#include "client/documents/grid_columns.h"
#include "client/shell/typed_record.h"

namespace kalvo::client {

struct LineSaveContext {
    QString entryName;
    bool isNew = false;
    QString goodsType; // `sptype` of 拆装/生产单: "原材料" or "成品"
    // An order line's delivered quantity kept from its load, while the row keeps its goods.
    std::optional<QString> delivered;
};

// `cells` are the row's texts by grid column; `row` the grid row (the line's
// placeholder id). Throws db::DbError (Conversion) for a number field holding no number.
FieldValueList PackLine(TypedRecord line, const GridColumns &columns, const QStringList &cells, int row,
                        const LineSaveContext &context);

} // namespace kalvo::client
