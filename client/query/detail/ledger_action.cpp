// "明细帐(&D)" of the payment details: the ledger of the current row's
// customer (in 职员回款详情) or staff member (in 客户回款详情), in a nested
// detail window of the kind "…明细查询" whose conditions take this window's
// conditions and the row's cells.

#include "client/query/detail/detail_actions.h"

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_row_key.h"
#include "client/query/detail/detail_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/query/sql_words.h"
#include "client/core/detail_kinds.h"
#include "platform/db/connection.h"

#include <algorithm>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

void WriteContent(db::Connection &health, qint64 rowId, const QString &content)
{
    health.execute(u"UPDATE readset SET content = ? WHERE id = ?"_s, {content, rowId});
}

// Writes the shown conditions of `target`: the content of this kind's
// condition of the same caption (letter case ignored), else the row's cell of
// each column so captioned. Stops at an empty cell, answering false; what is
// written stays.
bool CopyConditions(DetailContext &context, DetailView &view, const QString &target)
{
    db::Connection &health = context.health();
    const ResultGrid &grid = view.grid();
    const int row = view.currentRow();
    const QList<ReadsetRow> own = ShownReadsetRows(health, view.state().DetailKind, kConditionRows);
    for (const ReadsetRow &condition : ShownReadsetRows(health, target, kConditionRows)) {
        const auto same = std::find_if(own.begin(), own.end(), [&](const ReadsetRow &mine) {
            return mine.cfname.compare(condition.cfname, Qt::CaseInsensitive) == 0;
        });
        if (same != own.end()) {
            WriteContent(health, condition.id, same->content);
            continue;
        }
        for (int column = 0; column < grid.gridColumns() && !condition.cfname.isEmpty(); ++column) {
            if (grid.cell(column, 0) != condition.cfname)
                continue;
            const QString cell = grid.cell(column, row);
            if (cell.isEmpty())
                return false;
            WriteContent(health, condition.id, cell);
        }
    }
    return true;
}

// The where clause of a detail's table list and conditions, from its first "where" on.
QString WhereClause(const QString &detailWhere)
{
    const qsizetype where = IndexOutsideLiterals(detailWhere, u"where", 0, Qt::CaseInsensitive);
    return where < 0 ? detailWhere : detailWhere.mid(where);
}

} // namespace

void LedgerClick(DetailContext &context, DetailView &view)
{
    const std::optional<qint64> key = RowKey(view);
    const QString &kind = view.state().DetailKind;
    const QString &keyColumn = DetailKindNamed(kind).ledgerKey;
    if (!key || keyColumn.isEmpty())
        return;
    const QString target = kind.chopped(2) + u"明细查询"_s;
    if (!CopyConditions(context, view, target))
        return;
    view.OpenDetail(
        {.DetailKind = target,
         .DetailWhere = WhereClause(view.state().DetailWhere) + u" and "_s + keyColumn + u'=' + QString::number(*key)});
}

} // namespace kalvo::client
