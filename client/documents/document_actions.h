#pragma once
// The actions on one stored document, by its id: the document lists'
// buttons call them, and so may any window that shows documents. Each asks
// its questions and checks its rights itself, shows the server's refusals
// ("false" as "操作失败。", any other text as it comes) and tells the caller
// how its list changes.
//
// The entry window is opened through the registry as "TFwcheck"; the
// employee chooser as "TFchoose"; the dialog modes "修改单据" and
// "修改单据编号" through ClientContext::ShowDialog.

#include "client/documents/stored_document_steps.h"

#include <QString>

namespace kalvo::client {

class ClientContext;

inline const QString kDeleteTemplateQuestion = QStringLiteral("模板删除后，将不可恢复，是否真的删除？");

// The kind of a stored document (`maincheck.djtype`); empty when it is gone.
QString StoredKind(ClientContext &context, qint64 id);

// Opens the entry window on the document; answers whether it stored something.
bool OpenDocument(ClientContext &context, const QString &entryName, qint64 id, const QString &action);

// A draft ("修改") or an audited document ("查看") of `kind`: the kind's entry
// right, the operator's sales scope for retail and wholesale bills, then the
// entry window.
ListChange EditDocument(ClientContext &context, qint64 id, const QString &kind, const QString &action);

// Deletes the document after `question`; the kind's entry right is the
// caller's to check (drafts need it, orders and templates do not).
ListChange DeleteDocument(ClientContext &context, qint64 id, const QString &question);

// The red reversal, after the audit right of `kind`; `reversed` (the list's
// flag) refuses before any question.
ListChange ReverseDocument(ClientContext &context, qint64 id, const QString &kind, bool reversed);

// "修改单据": the agent (chosen among the employees), or the number, summary
// and description, of a document of any state.
ListChange EditDocumentHeader(ClientContext &context, qint64 id);

// A template of the document ("业务模板管理权限").
void MakeTemplate(ClientContext &context, qint64 id);

// A purchase document ("进货单录入") or a sales bill (`billEntry`,
// "批发单录入" or "零售单录入") made by the server from an open order, opened
// for editing. The order stays open.
void DocumentFromPurchaseOrder(ClientContext &context, qint64 orderId);
void DocumentFromSalesOrder(ClientContext &context, qint64 orderId, const QString &billEntry);

// Flags an open order as executed.
ListChange FlagOrderExecuted(ClientContext &context, qint64 orderId);

// A business document of `kind` made from a template, opened for editing.
void DocumentFromTemplate(ClientContext &context, qint64 templateId, const QString &kind);

} // namespace kalvo::client
