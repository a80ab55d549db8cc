#pragma once
// Rows of the result grid that are made from records only when a cell is
// read: the fill places which record each row shows, and the source makes a
// cell's text on demand (the view formats only what it shows).

#include <QString>
#include <optional>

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
    // What the cell adds to its column's total without making its text: the
    // number its text reads as, 0 when it is empty; none where only the
    // text tells.
    virtual std::optional<double> summand(const SourceRow &, int) const { return std::nullopt; }
};

} // namespace kalvo::client
