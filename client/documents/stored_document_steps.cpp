/*
 * Carries out what a document list can ask for one stored document, by its id: correcting the
 * agent or the texts, deleting, reversing, making a template and auditing, singly or in bulk.
 * Questions go through the desk's dialogs and message boxes; changes go out as SQL on maincheck or
 * as a named server call whose reply text decides the result. The list is not touched here, so a
 * caller has to act on the ListChange or bool it gets back. Header corrections check the
 * operator's rights locally first, while deletion, reversal and audit rely on the server's reply
 * to refuse.
 */
#include "client/documents/stored_document_steps.h"

#include "client/documents/audit_exchange.h"
#include "client/documents/document_desk.h"
#include "client/core/chooser_doors.h"
#include "client/core/client_dataset.h"
#include "client/core/document_doors.h"
#include "client/core/door_opening.h"
#include "client/core/remote_data.h"
#include "client/core/rights.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "common/scope_rules.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kEditHeaderMode = u"修改单据"_s;
// Used twice: as the answer in the first dialog that picks the text edit, and as the mode of the
// dialog that then asks for the texts.
const QString kEditTextsMode = u"修改单据编号"_s;

// The `id` of the first row the chooser gave back; nothing when none was chosen.
std::optional<qint64> ChosenId(const RecordChooser::Result &chosen)
{
    // The column is looked up first, so a chooser result without an id counts as no choice.
    if (!chosen.selected || chosen.rows.isEmpty() || chosen.rows.columnIndex(u"id"_s) < 0)
        return std::nullopt;
    return ParseWireInteger(chosen.rows.first().text(u"id"));
}

RecordChooser::Result ChooseRecord(DocumentDesk &desk, const RecordChooser::Args &args)
{
    return Open<RecordChooser>([&desk](const WindowCall &call) { return desk.OpenWindow(call.window, call.fields); },
                               args);
}

ListChange ChangeAgent(DocumentDesk &desk, qint64 id)
{
    const std::optional<qint64> agent = ChosenId(ChooseRecord(desk, {.chooseMode = u"员工选择"_s}));
    if (!agent)
        return ListChange::None;
    // Both values are integers by now, the agent through ParseWireInteger, so they can be
    // formatted straight into the statement.
    desk.data().execute(DataSetProvider2, u"update maincheck set agentid=%1 where id=%2"_s.arg(*agent).arg(id));
    return ListChange::Reload;
}

// Number, summary and description are written as typed by an apply of the
// edited row, so no text of theirs becomes SQL.
ListChange ChangeTexts(DocumentDesk &desk, qint64 id)
{
    ClientDataSet document(desk.data(), DataSetProvider2);
    document.open(u"select id,number,zy,description from maincheck where id="_s + reply::Id(id));
    if (document.rows().isEmpty())
        return ListChange::None;
    const db::Row &row = document.rows().first();
    const QStringList answers =
        desk.ShowDialog(kEditTextsMode, {row.text(u"number"), row.text(u"zy"), row.text(u"description")});
    // The answers come back in the order the defaults were given: number, zy, description. Fewer
    // than three end the step before any edit is made.
    if (answers.size() < 3)
        return ListChange::None;
    document.edit(0, u"number"_s, answers[0]);
    document.edit(0, u"zy"_s, answers[1]);
    document.edit(0, u"description"_s, answers[2]);
    document.applyUpdates(u"maincheck"_s);
    return ListChange::Reload;
}

// The ids of the stores named `store`.
QList<qint64> StoresNamed(RemoteData &data, const QString &store)
{
    QList<qint64> ids;
    if (!store.isEmpty())
        for (const db::Row &row : data.open(DataSetProvider2, u"select id from store where name="_s + SqlText(store)))
            ids << row.integer(u"id");
    return ids;
}

// Why the operator may not correct the document `header` (its kind and
// stores), or empty. The database lets a correction through to exactly these
// operators: one holding an entry right of the document's own kind, the
// document within his store and his kind of sale.
QString CorrectionRefusal(DocumentDesk &desk, const db::Row &header)
{
    const QString name = desk.operatorName();
    const QString kind = header.text(u"djtype");
    const QStringList rights = EntryRightsOf(kind);
    // One held right is enough. An empty rights list also counts as none held, so a kind without
    // entry rights is refused even to kSuperUser, whose exemption below covers only sale and
    // store.
    if (std::none_of(rights.begin(), rights.end(),
                     [&](const QString &right) { return HasRight(desk.data(), name, right, false); }))
        return reply::kNoRight;
    if (name == kSuperUser)
        return {};
    const db::RowSet scope =
        desk.data().open(DataSetProvider2, u"select store,sell from userinfo where name="_s + SqlText(name));
    if (scope.isEmpty())
        return {};
    if (QString refusal = SaleRefusal(kind, scope.first().text(u"sell")); !refusal.isEmpty())
        return refusal;
    const QString store = scope.first().text(u"store");
    const QList<qint64> storeIds = StoresNamed(desk.data(), store);
    // The first refusal wins. A store column missing from the header row is passed over, not
    // refused, so the select in MayCorrect has to name each column that should count.
    for (const QString &column : kStoreColumns)
        if (header.has(column))
            if (QString refusal = StoreRefusal(store, storeIds, header.integer(column)); !refusal.isEmpty())
                return refusal;
    return {};
}

// Whether the operator may correct the document `id`; a refusal is shown.
bool MayCorrect(DocumentDesk &desk, qint64 id)
{
    const db::RowSet header = desk.data().open(
        DataSetProvider2, u"select djtype,chstoreid,jhstoreid from maincheck where id="_s + reply::Id(id));
    // A document that no longer exists ends the step without a message.
    if (header.isEmpty())
        return false;
    const QString refusal = CorrectionRefusal(desk, header.first());
    if (!refusal.isEmpty())
        ui::ShowMessage(refusal);
    return refusal.isEmpty();
}

} // namespace

void ShowServerReply(const QString &reply)
{
    ui::ShowMessage(reply::IsFailure(reply) ? reply::kFailed : reply);
}

std::optional<qint64> GeneratedDocumentId(const QString &reply)
{
    const std::optional<qint64> id = ParseWireInteger(reply);
    // The number must print back to exactly the reply's text, so a reply that parses but is
    // written differently from an id is shown instead of being taken for one.
    if (id && *id > 0 && reply == reply::Id(*id))
        return id;
    ShowServerReply(reply);
    return std::nullopt;
}

bool OpenStoredDocument(DocumentDesk &desk, const QString &entryName, qint64 id, const QString &action)
{
    return Open<DocumentEditor>(desk, {.entryName = entryName, .action = action, .documentId = id}).changed;
}

ListChange EditDocumentHeader(DocumentDesk &desk, qint64 id)
{
    if (!MayCorrect(desk, id))
        return ListChange::None;
    const QStringList answers = desk.ShowDialog(kEditHeaderMode);
    if (answers.isEmpty())
        return ListChange::None;
    // The first dialog answers with the name of the chosen edit; a text matching neither branch
    // changes nothing.
    if (answers.first() == u"修改经手人")
        return ChangeAgent(desk, id);
    if (answers.first() == kEditTextsMode)
        return ChangeTexts(desk, id);
    return ListChange::None;
}

ListChange DeleteStoredDocument(RemoteData &data, qint64 id)
{
    const QString reply = data.call(u"writecheckinfo"_s, {QString(), u"删除"_s, reply::Id(id), {}, {}, {}, {}});
    if (reply == reply::kTrue)
        return ListChange::RemoveRow;
    ShowServerReply(reply);
    return reply::IsFailure(reply) ? ListChange::Reload : ListChange::None;
}

void ShowReversalDone(RemoteData &data, qint64 id)
{
    // The join looks for later rows of the same kind and number flagged ifrollback, lowest id
    // first. For document 40 with such rows 52 and 60, the message names 52.
    const db::RowSet copy = data.open(
        DataSetProvider1,
        u"select c.number, c.description from maincheck c, maincheck o where o.id=%1 and c.id>o.id"
        " and c.djtype=o.djtype and c.number=o.number and c.ifrollback='true' order by c.id"_s.arg(reply::Id(id)));
    // Finding no copy does not mean failure: ReverseStoredDocument comes here after the server
    // answered kTrue, so only the wording gets shorter.
    if (copy.isEmpty()) {
        ui::ShowMessage(u"红字反冲成功。"_s);
        return;
    }
    // Both texts go in through a single arg call, so a percent sign followed by a digit in the
    // number is not taken for the second placeholder.
    ui::ShowMessage(u"红字反冲成功，已生成红字单据：%1（%2）。"_s.arg(copy.first().text(u"number"),
                                                                      copy.first().text(u"description")));
}

ListChange ReverseStoredDocument(RemoteData &data, qint64 id, const QString &kind, bool reversed)
{
    if (reversed) {
        ui::ShowMessage(u"此单据已经被冲帐，不能再进行反冲。"_s);
        return ListChange::None;
    }
    // The second question appears only after a Yes to the first, and a No to either leaves before
    // the server is called.
    if (!ui::AskYesNo(u"红字反冲将反算此张单据，是否真的反冲？"_s) || !ui::AskYesNo(u"请再次确认是否真的反冲？"_s))
        return ListChange::None;
    const QString reply = data.call(u"shcheck"_s, {kind, reply::Id(id), u"反冲"_s, QString()});
    if (reply == reply::kTrue) {
        ShowReversalDone(data, id);
        return ListChange::Reload;
    }
    ui::ShowMessage(reply);
    return ListChange::None;
}

void MakeTemplateOf(RemoteData &data, qint64 id)
{
    if (ui::AskYesNo(u"是否真的根据当前单据生成业务模板？"_s))
        ShowServerReply(data.call(u"makemb_query"_s, {reply::Id(id)}));
}

bool AuditStoredDocument(RemoteData &data, qint64 id, const QString &kind)
{
    // The exchange drives both callbacks: it can repeat the call with another confirmation text,
    // while kind, id and action stay the same.
    const AuditOutcome outcome = RunAuditExchange(
        [&](const QString &confirmation) {
            return data.call(u"shcheck"_s, {kind, reply::Id(id), u"审核"_s, confirmation});
        },
        [](const QString &question) { return ui::AskYesNo(question); });
    if (outcome.answer == reply::kTrue)
        return true;
    if (outcome.show)
        ui::ShowMessage(outcome.answer);
    return false;
}

QList<ListedDocument> ListedDocuments(const db::RowSet &list)
{
    // The columns are looked up once for the whole list; a missing one gives id 0 or an empty kind
    // in each entry.
    const qsizetype id = list.columnIndex(u"id"), kind = list.columnIndex(u"djtype");
    QList<ListedDocument> documents;
    for (const db::Row &record : list)
        documents.append({id < 0 ? 0 : record.integer(id), kind < 0 ? QString() : record.text(kind)});
    return documents;
}

bool AuditAllDocuments(DocumentDesk &desk, const QList<ListedDocument> &documents,
                       const std::function<void(qsizetype place)> &showProgress)
{
    if (!desk.HasRight(kBatchAuditRight))
        return false;
    if (!ui::AskYesNo(u"全部审核将一次审核所有单据，是否真的审核？"_s) ||
        !ui::AskYesNo(u"请再次确认是否真的全部审核？"_s))
        return false;
    // The result of each audit is dropped on purpose of the loop: AuditStoredDocument shows its
    // own messages, and the next document follows regardless. So true means the run was started,
    // also for an empty list. showProgress must hold a function, as calling an empty std::function
    // throws.
    for (qsizetype place = 0; place < documents.size(); ++place) {
        showProgress(place);
        AuditStoredDocument(desk.data(), documents[place].id, documents[place].kind);
    }
    return true;
}

} // namespace kalvo::client
