#pragma once
// The setting actions of the partner lists (due dates, limits): their dialog
// opened on the current row's cells, the rows an answer changes (the current
// row, or every listed row with the whole-list flag ticked) and the answer
// shown in those rows' cells.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::client {

class QueryContext;
class QueryView;
class ResultGrid;

struct ChangedRows {
    QList<int> rows;
    QList<qint64> ids;
};

// The dialog `mode` with the current row's cells under `captions` as its
// defaults (empty for an absent column); its answers, empty when the row
// has no id or the dialog was cancelled.
QStringList AskForCurrentRow(QueryContext &context, QueryView &view, const QString &mode, const QStringList &captions);

// Whether the last answer is the ticked whole-list flag.
bool IsWholeList(const QStringList &answers);

// Every listed row when `wholeList`, else the current row.
ChangedRows RowsToChange(const ResultGrid &grid, int currentRow, bool wholeList);

// Writes texts[i] into the cell under captions[i] of each of `rows`; an
// absent column is left alone.
void ShowInRows(ResultGrid &grid, const QList<int> &rows, const QStringList &captions, const QStringList &texts);

} // namespace kalvo::client
