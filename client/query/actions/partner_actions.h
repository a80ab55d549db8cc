#pragma once
// The actions of the partner lists: the due dates and limits of 应收应付查询,
// the due date and the received mark of 应收单据查询, and the bulk SMS of
// 往来客商查询 and 回访客户查询.

#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;
struct QueryState;

// "往来期限(&T)": the partner's receivable and payable due dates.
void SetAccountTerms(QueryContext &context, QueryView &view);
// "往来限额(&E)": the partner's receivable and payable limits (0: none).
void SetCreditLimits(QueryContext &context, QueryView &view);
// "修改应收期限(&E)": the due date of a receivable document.
void SetDueDate(QueryContext &context, QueryView &view);
// "标记为已收款(&B)": the document received in full, then the list run again.
void MarkReceived(QueryContext &context, QueryView &view);
// "短信群发(&F)": one text to every listed partner with a mobile number.
void SendBulkSms(QueryContext &context, QueryView &view);
// What a bulk SMS shows when a send found no network or a busy server.
inline const QString kNetworkFailure = QStringLiteral("网络连接出错或服务器忙，请检查网络连接或稍后再试！");

// The purpose whose last text a bulk SMS offers and keeps: by the list's
// kind, a preset overriding it.
QString SmsKind(const QueryState &state);
// What ends a bulk SMS after a send's reply: empty when it was sent, else
// the server's refusal as it comes or the network message.
QString SmsSendFailure(const QString &reply);

} // namespace kalvo::client
