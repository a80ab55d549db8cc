#pragma once
// Rows of the result grid that are made from records only when a cell is
// read: the fill places which record each row shows, and the source makes a
// cell's text on demand (the view formats only what it shows).

#include <QString>

namespace kalvo::client {

// A grid row made from a record: its number (the "行号" text it got when
// placed) and whether it continues the document of the row above.
struct SourceRow {
    quint32 record = 0;
    qint32 number = 0;
    bool furtherLine = false;
};

class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual QString cell(const SourceRow &row, int column) const = 0;
};

} // namespace kalvo::client
