// Auditing the document of the entry window: the right, the question, the
// save, then the posting with its questions. Once the save has stored the
// document, every outcome but a posting loads the stored document for
// editing, so that its buffer never goes to the server a second time.

#include "client/documents/audit_exchange.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void TFwcheck::auditDocument()
{
    audit(AuditStart::Button);
}

void TFwcheck::audit(AuditStart start)
{
    const bool afterPrint = start == AuditStart::AfterPrint;
    if (!context_.HasRight(AuditRightName(document_.kind()), true))
        return;
    if (!afterPrint && !ui::AskYesNo(u"请再次确认是否让此单据过帐？"_s))
        return;
    if (!saveDocument(SaveFor::Audit))
        return;
    if (afterPrint)
        changed_ = true; // the printed document is stored, whatever the posting answers
    AuditOutcome outcome;
    try {
        outcome = RunAuditExchange(
            [this](const QString &confirmation) {
                return context_.data().call(
                    u"shcheck"_s, {document_.kind(), QString::number(document_.id()), u"审核"_s, confirmation});
            },
            [](const QString &question) { return ui::AskYesNo(question); });
    } catch (...) {
        AppException(std::current_exception());
        reloadStored();
        return;
    }
    if (outcome.answer != reply::kTrue) {
        if (outcome.show)
            ui::ShowMessage(outcome.answer);
        reloadStored();
        return;
    }
    changed_ = true;
    if (document_.action() == u"添加" && (options_.cashierMode || afterPrint))
        rebuild(u"添加"_s);
    else
        accept();
}

// The stored document, unaudited, for editing. When even that fails, the
// window closes: the document is in the drafts, and the lists reload.
void TFwcheck::reloadStored()
{
    try {
        rebuild(u"修改"_s);
    } catch (...) {
        changed_ = true;
        AppException(std::current_exception());
        reject();
    }
}

} // namespace kalvo::client
