/*
 * Prepares the condition rows of a detail kind in readset. The rows are read once into a list, and
 * each change goes to the table and to that list together. Content comes from the current kind's
 * row of the same caption, then from the selected grid row, which wins because it is written
 * later. Captions decide each match, so renaming has to come before filling.
 */
#include "client/query/drill/row_handover.h"

#include "client/query/drill/row_values.h"
#include "client/query/query_window.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "platform/db/connection.h"

#include <algorithm>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

void WriteContent(db::Connection &health, ReadsetRow &row, const QString &content)
{
    health.execute(u"UPDATE readset SET content = ? WHERE id = ?"_s, {content, row.id});
    row.content = content;
}

// Renames the first of `rows` captioned `from`, if any.
void Rename(db::Connection &health, QList<ReadsetRow> &rows, QStringView from, const QString &to)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ReadsetRow &r) { return r.cfname == from; });
    if (row == rows.end())
        return;
    health.execute(u"UPDATE readset SET cfname = ? WHERE id = ?"_s, {to, row->id});
    // Later renames and caption matches of the same hand-over read this list and not the table, so
    // it has to carry the new caption too.
    row->cfname = to;
}

const ReadsetRow *Captioned(const QList<ReadsetRow> &rows, const QString &caption)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ReadsetRow &r) { return r.cfname == caption; });
    // The pointer reaches into `rows` and holds only while that list lives unchanged.
    return row == rows.end() ? nullptr : &*row;
}

// The current kind's content of a condition captioned like `row`, written into it.
void TakeCurrentContent(db::Connection &health, const QList<ReadsetRow> &current, ReadsetRow &row)
{
    if (const ReadsetRow *same = Captioned(current, row.cfname))
        WriteContent(health, row, same->content);
}

// The selected row's cell of every column captioned like `row` (the last
// wins); false at an empty one.
bool TakeRowCells(QueryWindow &window, ReadsetRow &row)
{
    const ResultGrid &grid = window.grid();
    // A row without a caption skips the loop and counts as a success; otherwise it would match any
    // column whose caption is empty.
    for (int column = 0; column < grid.gridColumns() && !row.cfname.isEmpty(); ++column) {
        if (grid.cell(column, 0) != row.cfname)
            continue;
        const QString cell = grid.cell(column, window.currentRow());
        if (cell.isEmpty())
            return false;
        WriteContent(window.health(), row, cell);
    }
    return true;
}

} // namespace

void RenameCondition(db::Connection &health, const QString &detailKind, QStringView from, const QString &to)
{
    QList<ReadsetRow> rows = ShownReadsetRows(health, detailKind, kConditionRows);
    Rename(health, rows, from, to);
}

bool HandOverCollectionConditions(QueryWindow &window, const QString &detailKind)
{
    db::Connection &health = window.health();
    const QList<ReadsetRow> current = ShownReadsetRows(health, window.state().QueryKind, kConditionRows);
    QList<ReadsetRow> rows = ShownReadsetRows(health, detailKind, kConditionRows);
    for (ReadsetRow &row : rows) {
        TakeCurrentContent(health, current, row);
        if (!TakeRowCells(window, row))
            return false;
    }
    return true;
}

bool HandOverClassConditions(QueryWindow &window, const QString &detailKind, const QString &classPath,
                             CurrentContents takes)
{
    db::Connection &health = window.health();
    const QList<ReadsetRow> current = ShownReadsetRows(health, window.state().QueryKind, kConditionRows);
    QList<ReadsetRow> rows = ShownReadsetRows(health, detailKind, kConditionRows);
    // The captions in readset outlast a drill, so an earlier by-class run may have left "…类别"
    // here. Bringing both to "…全名" first makes the outcome depend on the present mode alone; the
    // by-class branch then turns back only the side its class column names.
    Rename(health, rows, u"商品类别", u"商品全名"_s);
    Rename(health, rows, u"客商类别", u"客商全名"_s);
    const bool byClass = IsClassMode(window.state());
    if (byClass) {
        const QString classCaption = ClassColumnCaption(window);
        if (classCaption.contains(u"商品"))
            Rename(health, rows, u"商品全名", u"商品类别"_s);
        if (classCaption.contains(u"客商"))
            Rename(health, rows, u"客商全名", u"客商类别"_s);
    }
    for (ReadsetRow &row : rows) {
        // Emptying first keeps the content of an earlier drill from staying in a row that neither
        // source fills.
        WriteContent(health, row, {});
        if (takes == CurrentContents::Taken)
            TakeCurrentContent(health, current, row);
        if (!TakeRowCells(window, row))
            return false;
    }
    // This has to follow the loop, which may have put the bare class cell into these rows; the
    // full path replaces it. An empty class cell under the same caption has already ended the
    // hand-over by then.
    if (byClass)
        for (ReadsetRow &row : rows)
            if (row.cfname == u"商品类别" || row.cfname == u"客商类别")
                WriteContent(health, row, classPath);
    return true;
}

} // namespace kalvo::client
