// "显示设置(&X)" and "排序(&P)": the shown columns and the order of a detail
// kind, kept in its `readset` rows, and the run again with them.

#include "client/query/detail/detail_actions.h"

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_view.h"
#include "client/query/readset_rows.h"
#include "client/core/door_opening.h"
#include "client/core/print_doors.h"
#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void ColumnSettingsClick(DetailContext &context, DetailView &view)
{
    if (!Open<ColumnSettings>(context,
                              {.setKind = u"查询"_s, .setName = view.state().DetailKind, .queryPart = kResultRows})
             .changed)
        return;
    view.BuildResultColumns();
    view.RunDetail();
}

// The payment details by amount; the order stays for every later opening of the kind.
void SortClick(DetailContext &context, DetailView &view)
{
    const QStringList answers = context.ShowDialog(u"职员客户回款详情"_s);
    if (answers.isEmpty())
        return;
    QString order = u"order by sfmoney"_s;
    if (answers.first() == u"从大到小排行")
        order += u" desc"_s;
    StoreSortClause(context.health(), view.state().DetailKind, order);
    view.RunDetail();
}

} // namespace kalvo::client
