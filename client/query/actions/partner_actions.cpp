/*
 * Binds the partner operation names to their action functions. Each entry pairs the needs of an
 * action with a wrapper that drops the third argument, which these actions do not use.
 * MarkReceived alone needs no dialog.
 */
#include "client/query/actions/partner_actions.h"

#include "client/query/actions/action_sections.h"
#include "client/query/query_operations.h"
#include "client/shell/sms_modes.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

QueryOperation Operation(const QStringList &needs, void (*action)(QueryContext &, QueryView &))
{
    return {needs, [action](QueryContext &context, QueryView &view, const QString &) { action(context, view); }};
}

} // namespace

void InstallPartnerActions(QueryOperations &operations)
{
    // The text after kDialogNeed is the mode SetAccountTerms asks with, so both must change
    // together.
    operations.install(u"SetAccountTerms"_s, Operation({kDialogNeed + u"往来期限"_s}, SetAccountTerms));
    operations.install(u"SetCreditLimits"_s, Operation({kDialogNeed + u"往来限额"_s}, SetCreditLimits));
    operations.install(u"SetDueDate"_s, Operation({kDialogNeed + u"单据应收期限"_s}, SetDueDate));
    operations.install(u"MarkReceived"_s, Operation({}, MarkReceived));
    operations.install(u"SendBulkSms"_s, Operation({kDialogNeed + kSmsTextMode}, SendBulkSms));
}

} // namespace kalvo::client
