#include "client/masterdata/record_entry.h"

namespace kalvo::client {

const LayoutRow *RecordEntry::row(int ord) const
{
    for (const LayoutRow &layout : rows)
        if (layout.ord == ord)
            return &layout;
    return nullptr;
}

} // namespace kalvo::client
