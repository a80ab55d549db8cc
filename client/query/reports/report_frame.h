#pragma once
// The steps that the computed reports share: their condition rows with the
// controls' values and the remembered values written back, the report
// period, the messages that end a section, and the two ways a result reaches
// the grid (a read on the server, or rows computed here and written into the
// scratch table "readtemp" first).

#include "client/query/readset_rows.h"
#include "client/core/rows_by_column.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace kalvo::db {
struct TableDef;
}

namespace kalvo::client {

class QueryContext;
class QueryView;

// A condition row of the window's kind with the value of its control: an
// edit's text, or "true"/"false" for a box; none when no control has its tag.
struct ReportCondition {
    ReadsetRow row;
    std::optional<QString> value;
};

// The kind's shown "查询条件" rows in stored order, with their controls' values.
QList<ReportCondition> ReadReportConditions(QueryContext &context, QueryView &view);

// The first condition captioned `caption`, or null.
const ReportCondition *FindCondition(const QList<ReportCondition> &conditions, const QString &caption);

// Keeps what a section read of a row as its remembered value: an edit's text
// in `content` (an empty text clears it), a box's state in `etname`.
void RememberCondition(QueryContext &context, const ReportCondition &condition);

// The value of the condition captioned `caption`, remembered; empty without
// such a row or control.
QString TakeCondition(QueryContext &context, const QList<ReportCondition> &conditions, const QString &caption);

// The texts of "起始日期" and "终止日期" as the controls hold them, remembered.
struct ReportPeriod {
    QString from;
    QString to;
};
ReportPeriod TakeReportPeriod(QueryContext &context, const QList<ReportCondition> &conditions);

// An information box captioned "提示"; the section stops after it and the
// grid keeps what it showed.
void ShowReportMessage(const QString &text);

// The select list of `resultRows` (their `efname` in order, the computed
// columns left out), as the grid's columns take it.
QString ReportSelectList(const QList<ReadsetRow> &resultRows);

// Grid rows 1 on cleared and `FillRow` 1, before a fill.
void StartReportFill(QueryView &view);

// Opens ClientDataSet1 with `sql` and fills the grid from row 1.
void FillGridFromServer(QueryContext &context, QueryView &view, const QString &sql);

// A report's rows for readtemp and the select list that shows them. When
// the list names columns of the layout, each once, the rows keep those
// columns first, as the grid reads them (rows_by_column.h).
class ReadTempRows
{
public:
    ReadTempRows(const db::TableDef &layout, const QString &selectList);
    // A row in the layout's column order.
    void append(const QVariantList &row) { rows_.append(row); }
    // Rows given by column, one per layout column in its order.
    void appendColumns(QList<db::ColumnValues> columns) { rows_.appendColumns(std::move(columns)); }

private:
    ReadTempRows(const db::TableDef &layout, const QString &selectList, const std::optional<QList<qsizetype>> &listed);
    friend void FillGridFromReadTemp(QueryContext &context, QueryView &view, ReadTempRows rows,
                                     const QString &ordering);

    QString selectList_;
    bool listedFirst_;
    RowsByColumn rows_;
};

// Makes "readtemp" anew in the scratch database over `rows` (ServeReadTemp)
// and fills the grid from row 1 with its rows of the select list, ordered
// by " " + `ordering` when given: the rows as kept where they read as the
// select would, else as the select reads the table. The table stays until
// the window closes.
void FillGridFromReadTemp(QueryContext &context, QueryView &view, ReadTempRows rows, const QString &ordering = {});
// The same with `rows` in `layout`'s column order.
void FillGridFromReadTemp(QueryContext &context, QueryView &view, const db::TableDef &layout,
                          const QList<QVariantList> &rows, const QString &selectList, const QString &ordering = {});

} // namespace kalvo::client
