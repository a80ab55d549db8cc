#include "client/masterdata/record_entry.h"

#include "platform/db/row_set.h"

namespace kalvo::client {

const LayoutRow *RecordEntry::row(int ord) const
{
    for (const LayoutRow &layout : rows)
        if (layout.ord == ord)
            return &layout;
    return nullptr;
}

void RecordEntry::load(const db::Row &stored)
{
    for (const db::Column &column : record.columns())
        if (stored.has(column.name))
            record.setText(column.name, stored.text(column.name));
    spelledName = record.text(u"name");
    numbersLoaded.clear();
    for (const db::Column &column : record.columns())
        if (column.type == db::ColumnType::Float && !record.text(column.name).isEmpty())
            numbersLoaded.insert(column.name);
}

} // namespace kalvo::client
