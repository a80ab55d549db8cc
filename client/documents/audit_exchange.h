#pragma once
// Auditing a stored document through the server's posting (shcheck): the
// engine may answer with a question instead of posting. The customer's
// receivable limit and the opening phase are asked here; a Yes repeats the
// call with "yes", which skips both questions.

#include <QString>
#include <functional>

namespace kalvo::client {

inline const QString kReceivableQuestion = QStringLiteral("的应收款已经超过其应收上限，是否继续发货。");
inline const QString kOpeningQuestion =
    QStringLiteral("本单据审核后，就意味着您已经进入了正轨，当前的日期将作为开帐日期，是否真的审核？");

struct AuditOutcome {
    QString answer;   // "true" when posted
    bool show = true; // whether a refused answer is still to be shown
};

// `post` calls shcheck with its confirmation argument ("" or "yes"); `ask`
// shows a question with Yes and No and answers Yes.
AuditOutcome RunAuditExchange(const std::function<QString(const QString &confirmation)> &post,
                              const std::function<bool(const QString &question)> &ask);

} // namespace kalvo::client
