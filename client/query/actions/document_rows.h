#pragma once
// The document of the query window's current row, and the runs again after
// a document action changed the list.

#include <QString>
#include <optional>

namespace kalvo::client {

class QueryContext;
class QueryView;

// Column 0 as a whole number; none on an empty row.
std::optional<qint64> CurrentDocumentId(QueryView &view);
// The "单据名称" cell (`djtype`); empty without that column.
QString CurrentDocumentKind(QueryView &view);
// Column 1 of 经营历程查询: whether the document was red-reversed.
bool CurrentDocumentReversed(QueryView &view);

// The query of the window's mode, by-class modes too, then the totals; the
// row selected before is selected again.
void RerunFully(QueryContext &context, QueryView &view);
// Only the two plain modes run again, without totals; a by-class mode keeps
// its grid.
void RerunPlainMode(QueryContext &context, QueryView &view);
// Selects `row`, or the last listed row when the list got shorter.
void ReselectRow(QueryView &view, int row);

} // namespace kalvo::client
