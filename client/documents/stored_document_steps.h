#pragma once
// The steps on stored documents that every window listing documents shares:
// the header edits, the deletion's reply, the audit with the posting's
// questions and the bulk audit. They run on a `DocumentDesk`, without widgets.

#include "platform/db/row_set.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kalvo::client {

class DocumentDesk;
class RemoteData;

// What the list that shows the document does afterwards.
enum class ListChange {
    None,      // nothing changed that the list shows
    Reload,    // reload, keeping the row where it was
    RemoveRow, // the document is gone: drop its row
};

inline const QString kDeleteDocumentQuestion = QStringLiteral("单据删除后，将不可恢复，是否真的删除？");

// A reply of the server in a box: "false" and "操作失败。" as "操作失败。",
// any other text as it comes.
void ShowServerReply(const QString &reply);

// The id of a document a generator made; any other reply is shown (as
// ShowServerReply does) and gives none.
std::optional<qint64> GeneratedDocumentId(const QString &reply);

// After a reversal of document `id`: says it succeeded and names the red copy
// it made (the later document of the same kind and number).
void ShowReversalDone(RemoteData &data, qint64 id);

// Opens the entry window `entryName` ("进货单录入" …) on the document in
// `action` ("修改", "查看"); answers whether it stored something.
bool OpenStoredDocument(DocumentDesk &desk, const QString &entryName, qint64 id, const QString &action);

// "修改单据": the agent (chosen among the employees), or the number, summary
// and description, of a document of any state; offered to an operator
// holding an entry right of the document's kind, the document within his
// store and kind of sale, as the database allows the correction (else the
// refusal is shown and nothing is asked).
ListChange EditDocumentHeader(DocumentDesk &desk, qint64 id);

// Deletes the document on the server. "true" removes its row; "false" is
// shown as "操作失败。" and reloads; any other text (a document audited
// meanwhile, a missing right) is shown as it comes.
ListChange DeleteStoredDocument(RemoteData &data, qint64 id);

// The red reversal: `reversed` (the list's flag) refuses before any
// question; two questions; the server's refusal shown as it comes. Reloads
// after the reversal.
ListChange ReverseStoredDocument(RemoteData &data, qint64 id, const QString &kind, bool reversed);

// A business template of the document, after its question; the server's
// reply shown ("操作失败。" for "false").
void MakeTemplateOf(RemoteData &data, qint64 id);

// Audits the document with the server's questions (ConfirmRetry); a refusal
// is shown unless a question was answered No. Answers whether it was posted.
bool AuditStoredDocument(RemoteData &data, qint64 id, const QString &kind);

// A listed document as the bulk audit reads it: its fields `id` and `djtype`.
struct ListedDocument {
    qint64 id = 0;
    QString kind;
};
QList<ListedDocument> ListedDocuments(const db::RowSet &list);

// "全部审核": the bulk audit right and two questions, then each document in
// list order, `showProgress` told its place before its audit; an earlier
// audit stays done when a later one fails. False when it did not start.
bool AuditAllDocuments(DocumentDesk &desk, const QList<ListedDocument> &documents,
                       const std::function<void(qsizetype place)> &showProgress);

} // namespace kalvo::client
