/*
 * Runs each list action as a chain of gates followed by one change. A missing right, a sales scope
 * that does not fit or a "no" ends the action before the document is touched. The editing and
 * deleting actions answer with a ListChange, None after a refused gate, so the caller reloads only
 * when needed. The actions that make a document from an order or a template answer nothing; they
 * go through OpenGenerated straight into the entry window.
 */
#include "client/documents/document_actions.h"

#include "client/documents/audit_exchange.h"
#include "client/documents/main_desk.h"
#include "client/shell/client_context.h"
#include "client/shell/main_commands.h"
#include "common/document_kinds.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QString Id(qint64 id)
{
    return QString::number(id);
}

void OpenGenerated(ClientContext &context, const QString &method, qint64 sourceId, const QString &entryName)
{
    // The server makes the document first and answers with its id. Without an id in the answer no
    // window opens.
    if (const std::optional<qint64> id = GeneratedDocumentId(context.data().call(method, {Id(sourceId)})))
        OpenDocument(context, entryName, *id, u"修改"_s);
}

// The operator's sales scope for the two sales bills; every other entry passes.
bool WithinScope(ClientContext &context, const QString &entryName)
{
    const DocumentKind &entered = KindOfEntryName(entryName);
    // SalesBillOf is reached only for kinds marked as sales bills, so it need not handle others.
    return !entered.salesBill || WithinSalesScope(context, SalesBillOf(entered));
}

} // namespace

QString StoredKind(ClientContext &context, qint64 id)
{
    const db::RowSet rows = context.data().open(DataSetProvider2, u"select djtype from maincheck where id="_s + Id(id));
    // A missing row gives an empty string, so callers can tell a deleted document from one with a
    // kind.
    return rows.isEmpty() ? QString() : rows.first().text(u"djtype");
}

bool OpenDocument(ClientContext &context, const QString &entryName, qint64 id, const QString &action)
{
    MainDesk desk(context);
    return OpenStoredDocument(desk, entryName, id, action);
}

ListChange EditDocument(ClientContext &context, qint64 id, const QString &kind, const QString &action)
{
    const QString entryName = EntryNameOf(kind);
    // The right is tested first; without it the scope is not looked at.
    if (!context.HasRight(EntryRightName(kind), true) || !WithinScope(context, entryName))
        return ListChange::None;
    // A window closed without storing leaves the list as it is.
    return OpenDocument(context, entryName, id, action) ? ListChange::Reload : ListChange::None;
}

ListChange DeleteDocument(ClientContext &context, qint64 id, const QString &question)
{
    if (!ui::AskYesNo(question))
        return ListChange::None;
    return DeleteStoredDocument(context.data(), id);
}

ListChange ReverseDocument(ClientContext &context, qint64 id, const QString &kind, bool reversed)
{
    if (!context.HasRight(AuditRightName(kind), true))
        return ListChange::None;
    return ReverseStoredDocument(context.data(), id, kind, reversed);
}

ListChange EditDocumentHeader(ClientContext &context, qint64 id)
{
    MainDesk desk(context);
    // The desk argument selects the overload that works on a desk; passing the context here would
    // call this function again without end.
    return EditDocumentHeader(desk, id);
}

void MakeTemplate(ClientContext &context, qint64 id)
{
    if (context.HasRight(kTemplateRight, true))
        MakeTemplateOf(context.data(), id);
}

void DocumentFromPurchaseOrder(ClientContext &context, qint64 orderId)
{
    if (ui::AskYesNo(u"是否真的根据当前订单的收货数量生成一张进货单？"_s))
        OpenGenerated(context, u"makejhd_checkinfo"_s, orderId,
                      EntryNameOf(KindNamed(kind::kPurchaseOrder).deliveredAs));
}

void DocumentFromSalesOrder(ClientContext &context, qint64 orderId, const QString &billEntry)
{
    if (ui::AskYesNo(u"是否真的根据当前订单的发货数量生成一张销售单？"_s))
        OpenGenerated(context, u"makexsd_checkinfo"_s, orderId, billEntry);
}

ListChange FlagOrderExecuted(ClientContext &context, qint64 orderId)
{
    if (!ui::AskYesNo(u"是否真的将当前订单标记为已执行？"_s))
        return ListChange::None;
    // The open order lists filter on ifcheck='false' and the executed ones on 'true', so this
    // update moves the order between them and the list must reload.
    context.data().execute(DataSetProvider1, u"update maincheck set ifcheck='true' where id="_s + Id(orderId));
    return ListChange::Reload;
}

void DocumentFromTemplate(ClientContext &context, qint64 templateId, const QString &kind)
{
    // The question appears only to an operator who holds the right.
    if (!context.HasRight(EntryRightName(kind), true) || !ui::AskYesNo(u"是否真的根据当前模板生成一张业务单据？"_s))
        return;
    OpenGenerated(context, u"makeywdj_checkinfo"_s, templateId, EntryNameOf(kind));
}

} // namespace kalvo::client
