#include "client/documents/document_actions.h"

#include "client/documents/audit_exchange.h"
#include "client/shell/client_dataset.h"
#include "client/shell/main_commands.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"
#include "common/replies.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kEntryWindow = u"TFwcheck"_s;
const QString kEntryEnding = u"录入"_s;
const QString kEditHeaderMode = u"修改单据"_s;
const QString kEditTextsMode = u"修改单据编号"_s;
const QString kTemplateRight = u"业务模板管理权限"_s;

QString Id(qint64 id)
{
    return QString::number(id);
}

// A reply in a box: "false" and "操作失败。" as "操作失败。", any other text as it comes.
void ShowReply(const QString &reply)
{
    ui::ShowMessage(reply::IsFailure(reply) ? reply::kFailed : reply);
}

// The id of a document a generator made; any other reply is shown and gives nothing.
std::optional<qint64> GeneratedId(const QString &reply)
{
    const std::optional<qint64> id = ParseWireInteger(reply);
    if (id && *id > 0 && reply == Id(*id))
        return id;
    ShowReply(reply);
    return std::nullopt;
}

void OpenGenerated(TFmain &main, const QString &method, qint64 sourceId, const QString &entryName)
{
    if (const std::optional<qint64> id = GeneratedId(main.data().call(method, {Id(sourceId)})))
        OpenDocument(main, entryName, *id, u"修改"_s);
}

// The operator's sales scope for the two sales bills; every other entry passes.
bool WithinScope(TFmain &main, const QString &entryName)
{
    if (entryName == u"零售单录入")
        return WithinSalesScope(main, SalesBill::Retail);
    if (entryName == u"批发单录入")
        return WithinSalesScope(main, SalesBill::Wholesale);
    return true;
}

// The `id` of the first row the chooser gave back; nothing when none was chosen.
std::optional<qint64> ChosenId(const WindowResult &chosen)
{
    if (chosen.value(u"Selected"_s) != reply::kTrue)
        return std::nullopt;
    const QJsonArray rows = QJsonDocument::fromJson(chosen.value(u"ChosenRows"_s).toUtf8()).array();
    if (rows.isEmpty())
        return std::nullopt;
    return ParseWireInteger(rows.first().toObject().value(u"id"_s).toString());
}

ListChange ChangeAgent(TFmain &main, qint64 id)
{
    const std::optional<qint64> agent =
        ChosenId(main.OpenWindow({u"TFchoose"_s, {{u"ChooseMode"_s, u"员工选择"_s}}}));
    if (!agent)
        return ListChange::None;
    main.data().execute(DataSetProvider1, u"update maincheck set agentid=%1 where id=%2"_s.arg(*agent).arg(id));
    return ListChange::Reload;
}

// Number, summary and description are written as typed by an apply of the
// edited row, so no text of theirs becomes SQL.
ListChange ChangeTexts(TFmain &main, qint64 id)
{
    ClientDataSet document(main.data(), DataSetProvider2);
    document.open(u"select id,number,zy,description from maincheck where id="_s + Id(id));
    if (document.rows().isEmpty())
        return ListChange::None;
    const db::Row &row = document.rows().first();
    const QStringList answers =
        main.ShowDialog(kEditTextsMode, {row.text(u"number"), row.text(u"zy"), row.text(u"description")});
    if (answers.size() < 3)
        return ListChange::None;
    document.edit(0, u"number"_s, answers[0]);
    document.edit(0, u"zy"_s, answers[1]);
    document.edit(0, u"description"_s, answers[2]);
    document.applyUpdates(u"maincheck"_s);
    return ListChange::Reload;
}

} // namespace

QString StoredKind(TFmain &main, qint64 id)
{
    const db::RowSet rows = main.data().open(DataSetProvider2, u"select djtype from maincheck where id="_s + Id(id));
    return rows.isEmpty() ? QString() : rows.first().text(u"djtype");
}

bool OpenDocument(TFmain &main, const QString &entryName, qint64 id, const QString &action)
{
    const WindowResult result = main.OpenWindow(
        {kEntryWindow, {{u"EntryName"_s, entryName}, {u"EntryAction"_s, action}, {u"DocumentId"_s, Id(id)}}});
    return result.value(u"Changed"_s) == reply::kTrue;
}

ListChange EditDocument(TFmain &main, qint64 id, const QString &kind, const QString &action)
{
    const QString entryName = kind + kEntryEnding;
    if (!main.HasRight(EntryRight(kind), true) || !WithinScope(main, entryName))
        return ListChange::None;
    return OpenDocument(main, entryName, id, action) ? ListChange::Reload : ListChange::None;
}

ListChange DeleteDocument(TFmain &main, qint64 id, const QString &question)
{
    if (!ui::AskYesNo(question))
        return ListChange::None;
    const QString reply = main.data().call(u"writecheckinfo"_s, {QString(), u"删除"_s, Id(id), {}, {}, {}, {}});
    if (reply == reply::kTrue)
        return ListChange::RemoveRow;
    ShowReply(reply);
    return reply::IsFailure(reply) ? ListChange::Reload : ListChange::None;
}

bool AuditListedDocument(TFmain &main, qint64 id, const QString &kind)
{
    const AuditOutcome outcome = RunAuditExchange(
        [&](const QString &confirmation) {
            return main.data().call(u"shcheck"_s, {kind, Id(id), u"审核"_s, confirmation});
        },
        [](const QString &question) { return ui::AskYesNo(question); });
    if (outcome.answer == reply::kTrue)
        return true;
    if (outcome.show)
        ui::ShowMessage(outcome.answer);
    return false;
}

ListChange ReverseDocument(TFmain &main, qint64 id, const QString &kind, bool reversed)
{
    if (!main.HasRight(AuditRightOf(kind), true))
        return ListChange::None;
    if (reversed) {
        ui::ShowMessage(u"此单据已经被冲帐，不能再进行反冲。"_s);
        return ListChange::None;
    }
    if (!ui::AskYesNo(u"红字反冲将反算此张单据，是否真的反冲？"_s) || !ui::AskYesNo(u"请再次确认是否真的反冲？"_s))
        return ListChange::None;
    const QString reply = main.data().call(u"shcheck"_s, {kind, Id(id), u"反冲"_s, QString()});
    if (reply == reply::kTrue)
        return ListChange::Reload;
    ui::ShowMessage(reply);
    return ListChange::None;
}

ListChange EditDocumentHeader(TFmain &main, qint64 id)
{
    const QStringList answers = main.ShowDialog(kEditHeaderMode);
    if (answers.isEmpty())
        return ListChange::None;
    if (answers.first() == u"修改经手人")
        return ChangeAgent(main, id);
    if (answers.first() == kEditTextsMode)
        return ChangeTexts(main, id);
    return ListChange::None;
}

void MakeTemplate(TFmain &main, qint64 id)
{
    if (!main.HasRight(kTemplateRight, true) || !ui::AskYesNo(u"是否真的根据当前单据生成业务模板？"_s))
        return;
    ShowReply(main.data().call(u"makemb_query"_s, {Id(id)}));
}

void DocumentFromPurchaseOrder(TFmain &main, qint64 orderId)
{
    if (ui::AskYesNo(u"是否真的根据当前订单的收货数量生成一张进货单？"_s))
        OpenGenerated(main, u"makejhd_checkinfo"_s, orderId, u"进货单录入"_s);
}

void DocumentFromSalesOrder(TFmain &main, qint64 orderId, const QString &billEntry)
{
    if (ui::AskYesNo(u"是否真的根据当前订单的发货数量生成一张销售单？"_s))
        OpenGenerated(main, u"makexsd_checkinfo"_s, orderId, billEntry);
}

ListChange FlagOrderExecuted(TFmain &main, qint64 orderId)
{
    if (!ui::AskYesNo(u"是否真的将当前订单标记为已执行？"_s))
        return ListChange::None;
    main.data().execute(DataSetProvider1, u"update maincheck set ifcheck='true' where id="_s + Id(orderId));
    return ListChange::Reload;
}

void DocumentFromTemplate(TFmain &main, qint64 templateId, const QString &kind)
{
    if (!main.HasRight(EntryRight(kind), true) || !ui::AskYesNo(u"是否真的根据当前模板生成一张业务单据？"_s))
        return;
    OpenGenerated(main, u"makeywdj_checkinfo"_s, templateId, kind + kEntryEnding);
}

} // namespace kalvo::client
