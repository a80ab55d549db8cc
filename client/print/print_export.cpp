/*
 * Lays the printed rows of a layout out on a sheet from top to bottom. One cursor passes through
 * the sections: titles and pairs move it on, and the table gets its start row from it and answers
 * where the next section begins. Rows not marked as printed are filtered out of each section
 * first.
 */
#include "client/print/print_export.h"

#include "client/print/print_settings.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Pairs start in column 1 and wrap to the next row after column 9 is passed.
constexpr int kLastPairColumn = 9;

struct Cursor {
    int row = 1;
    int column = 1;
};

QList<PrintRow> PrintedRows(const QList<PrintRow> &rows, const QString &group)
{
    QList<PrintRow> printed;
    for (const PrintRow &row : GroupRows(rows, group))
        if (row.printed())
            printed.append(row);
    return printed;
}

void WritePairs(report::Workbook &book, Cursor &at, const QList<PrintRow> &items,
                const std::function<QString(const PrintRow &)> &valueOf)
{
    // The row is left as the caller set it; only the column restarts.
    at.column = 1;
    for (const PrintRow &item : items) {
        book.setCell(at.row, at.column++, item.cfname + u"："_s);
        book.setFigure(at.row, at.column++, valueOf(item));
        // After four pairs the column is 9, so a fifth still fits in columns 9 and 10. It then
        // stands at 11 and the next pair starts a new row.
        if (at.column > kLastPairColumn) {
            ++at.row;
            at.column = 1;
        }
    }
}

// Answers the row after the table's last, or `start` without a column.
int WriteTable(report::Workbook &book, int start, const QList<PrintRow> &columns,
               const std::optional<report::ReportData> &data)
{
    int end = start;
    int column = 1;
    for (const PrintRow &item : columns) {
        int row = start;
        book.setCell(row++, column, item.cfname);
        // A column whose field is not in the data gets -1 and blank cells, yet still runs through
        // the rows, so `end` comes out the same for each column. With start 5 and three data rows,
        // the header is in 5, the values in 6 to 8, and the answer is 9.
        const qsizetype field = data ? data->columns.indexOf(item.efname) : -1;
        if (data)
            for (const QStringList &values : data->rows)
                book.setFigure(row++, column, field >= 0 ? values.value(field) : QString());
        ++column;
        end = row;
    }
    return end;
}

} // namespace

report::Workbook ExportWorkbook(const ExportInput &input)
{
    report::Workbook book;
    Cursor at;
    for (const QString &title : {kMainTitle, kSubtitle})
        for (const PrintRow &row : PrintedRows(input.rows, title))
            book.setCell(at.row++, 1, row.cfname);

    const QString memo = input.memoLines ? input.memoLines->join(u'\n') : QString();
    WritePairs(book, at, PrintedRows(input.rows, kGroupTop), [&](const PrintRow &item) {
        // Without memo text such an item falls back to its own content.
        return item.ptype == u"名+多行"_s && !memo.isEmpty() ? memo : item.content;
    });
    const auto content = [](const PrintRow &item) { return item.content; };
    at.row = WriteTable(book, at.row + 2, PrintedRows(input.rows, kGroupTable), input.data);
    WritePairs(book, at, PrintedRows(input.rows, kGroupBottom), content);
    ++at.row;
    WritePairs(book, at, PrintedRows(input.rows, kGroupFooter),
               [&](const PrintRow &item) { return item.ptype == u"打印日期"_s ? input.workDate : item.content; });
    return book;
}

} // namespace kalvo::client
