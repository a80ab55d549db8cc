/*
 * Posts a document without confirmation first, then repeats the call with "yes" after each
 * question that the user accepts.
 */
#include "client/documents/audit_exchange.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

AuditOutcome RunAuditExchange(const std::function<QString(const QString &confirmation)> &post,
                              const std::function<bool(const QString &question)> &ask)
{
    const QString yes = u"yes"_s;
    AuditOutcome outcome{post(QString()), true};
    if (outcome.answer.contains(kReceivableQuestion)) {
        outcome.show = false;
        if (ask(outcome.answer)) {
            outcome.answer = post(yes);
            outcome.show = true;
        }
    }
    // This looks at the latest answer, which may come from the repeated call. A declined question
    // is not shown again as a refusal.
    if (outcome.answer.contains(kOpeningQuestion)) {
        if (ask(outcome.answer))
            outcome.answer = post(yes);
        else
            outcome.show = false;
    }
    return outcome;
}

} // namespace kalvo::client
