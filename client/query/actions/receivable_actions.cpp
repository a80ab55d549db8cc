// "修改应收期限(&E)" and "标记为已收款(&B)" of 应收单据查询. The listed
// documents are audited, whose due date and received amount only the
// server's methods may change: "ysqx" (the date | the ids) and "bjsk" (the id).

#include "client/query/actions/partner_actions.h"

#include "client/query/actions/setting_rows.h"
#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/core/remote_data.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kDueDate = u"应收期限"_s;

// Whether the server did it; its refusal or failure is shown.
bool Done(const QString &reply)
{
    if (reply == reply::kTrue)
        return true;
    ui::ShowMessage(reply::IsFailure(reply) ? reply::kFailed : reply);
    return false;
}

} // namespace

void SetDueDate(QueryContext &context, QueryView &view)
{
    const QStringList answers = AskForCurrentRow(context, view, u"单据应收期限"_s, {kDueDate});
    if (answers.isEmpty())
        return;
    const ChangedRows changed = RowsToChange(view.grid(), view.currentRow(), IsWholeList(answers));
    QStringList items{answers.value(0)};
    for (const qint64 id : changed.ids)
        items << QString::number(id);
    if (Done(context.server().call(u"ysqx"_s, {WritePipeList(items)})))
        ShowInRows(view.grid(), changed.rows, {kDueDate}, answers);
}

// The document id is the row's last hidden key, the one before "行号".
void MarkReceived(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = WholeKey(SelectedRowOf(view).guard);
    if (!id || !ui::AskYesNo(u"请确认是否真的把当前选中的应收单据标记为已收款？"_s))
        return;
    if (Done(context.server().call(u"bjsk"_s, {QString::number(*id)})))
        context.engine().RunCommonTab();
}

} // namespace kalvo::client
