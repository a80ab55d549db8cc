// Drafts the server writes from what the list shows: purchase or transfer
// drafts for the goods of 库存下限报警 (the server runs the list's own text
// again), a receipt draft for the receivable of 应收单据查询, opened for
// editing. The lists do not run again; the server checks the rights.

#include "client/documents/stored_document_steps.h"
#include "client/query/actions/action_grid.h"
#include "client/query/actions/document_rows.h"
#include "client/query/actions/document_sections.h"
#include "client/query/actions/query_desk.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/core/client_dataset.h"
#include "client/core/document_doors.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The draft makers' failure; the drafts finished before it stay saved.
const QString kMakerFailed = u"false;"_s;

void MakeDrafts(QueryContext &context, QueryView &view, const QString &question, const QString &method)
{
    if (ListedIds(view.grid()).isEmpty() || !ui::AskYesNo(question))
        return;
    const QString reply = context.server().call(method, {context.dataSet(1).commandText()});
    ui::ShowMessage(reply == kMakerFailed ? reply::kFailed : reply);
}

void MakeReceipt(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentDocumentId(view);
    if (!id || !ui::AskYesNo(u"请确认是否让系统根据当前选中的应收单据自动生成相应的收款单？"_s))
        return;
    const std::optional<qint64> receipt =
        GeneratedDocumentId(context.server().call(u"makeskd_query"_s, {reply::Id(*id)}));
    if (!receipt)
        return;
    QueryDesk desk(context);
    OpenStoredDocument(desk, u"收款单录入"_s, *receipt, u"修改"_s);
}

} // namespace

void InstallAutomaticDocuments(QueryOperations &operations)
{
    operations.install(
        u"MakePurchaseOrders"_s,
        {{}, [](QueryContext &context, QueryView &view, const QString &) {
             MakeDrafts(context, view,
                        u"系统将根据库存下限报警的商品及商品的类别自动生成进货单。请确认是否让系统自动生成进货单？"_s,
                        u"makejhd_query"_s);
         }});
    operations.install(
        u"MakeTransfers"_s,
        {{}, [](QueryContext &context, QueryView &view, const QString &) {
             MakeDrafts(
                 context, view,
                 u"系统将根据库存下限报警的商品及商品的类别自动生成同价调拨单。请确认是否让系统自动生成同价调拨单？"_s,
                 u"makedbd_query"_s);
         }});
    operations.install(u"MakeReceipt"_s, {{DocumentEditor::kWindow}, [](QueryContext &context, QueryView &view,
                                                                         const QString &) { MakeReceipt(context, view); }});
}

} // namespace kalvo::client
