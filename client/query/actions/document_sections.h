#pragma once
// The parts of the document family that document_actions.cpp installs.

namespace kalvo::client {

class QueryOperations;

// 经营历程查询: "EditDocumentHeader", "ReverseDocument", "MakeTemplate".
void InstallDocumentCorrections(QueryOperations &operations);
// 业务草稿查询: "EditDraft", "DeleteDraft", "AuditAllDrafts".
void InstallDraftActions(QueryOperations &operations);
// 库存下限报警 and 应收单据查询: "MakePurchaseOrders", "MakeTransfers", "MakeReceipt".
void InstallAutomaticDocuments(QueryOperations &operations);

} // namespace kalvo::client
