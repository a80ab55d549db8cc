#pragma once
// Fixed-rows paging: a preview or a print with "每页固定打印" takes the rows to
// print in their order, `rowsPerPage` at a time, whatever their row numbers
// say (documents with sections such as "原材料：" and "成品：" number each
// section from 1). Preview numbers each page anew and fills it up with blank
// numbered rows; print keeps the rows as they are.

#include <QList>
#include <QStringList>

namespace kalvo::client {

using PrintRows = QList<QStringList>;

// The pages `dataRows` rows take; no rows still make one page.
int PageCount(qsizetype dataRows, int rowsPerPage);
// The rows of page `page` (from 1), unchanged.
PrintRows PageRows(const PrintRows &rows, int page, int rowsPerPage);
// A page as preview shows it: rows whose first column holds a whole number
// are numbered 1, 2, 3 … (anew after a section heading, a first column of
// other text); then blank rows numbered on from the last fill it to
// `rowsPerPage` rows of `columnCount` columns.
PrintRows PreviewRows(PrintRows rows, int rowsPerPage, qsizetype columnCount);

} // namespace kalvo::client
