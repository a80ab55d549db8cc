/*
 * Takes the month from the business date, lets the user change it, copies the previous month's pay
 * on request and opens the pay list for the chosen month. Years and months travel as text
 * throughout.
 */
#include "client/shell/pay_entry.h"

#include "client/shell/client_context.h"
#include "client/core/record_doors.h"
#include "client/shell/window_door.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

PayMonth ProposedPayMonth(const QString &workDate)
{
    // Going through a number drops the leading zero: "2006-03-15" gives "3".
    return {workDate.left(4), QString::number(workDate.mid(5, 2).toInt())};
}

PayMonth PreviousPayMonth(const PayMonth &month)
{
    // The comparison is on text, so the month must come without a leading zero; "01" would miss
    // this branch and yield "0".
    if (month.month == u"1"_s)
        return {QString::number(month.year.toInt() - 1), u"12"_s};
    return {month.year, QString::number(month.month.toInt() - 1)};
}

namespace {

// Copies the month before into `month`; false (after the reply was shown) when it failed.
bool CopyPreviousMonth(ClientContext &context, const PayMonth &month)
{
    const PayMonth from = PreviousPayMonth(month);
    const QString reply =
        context.data().call(u"copygz"_s, {WritePipeList({from.year, from.month, month.year, month.month})});
    if (reply == reply::kTrue)
        return true;
    // The plain false reply carries no reason, so a general failure text replaces it.
    ui::ShowMessage(reply == reply::kFalse ? reply::kFailed : reply);
    return false;
}

} // namespace

void OpenPayEntry(ClientContext &context)
{
    const PayMonth proposed = ProposedPayMonth(context.login().WorkDate);
    const QStringList answers = context.ShowDialog(kPayMode, {proposed.year, proposed.month});
    if (answers.size() < 2)
        return;
    const PayMonth chosen{answers[0], answers[1]};
    // The copy is tried only after a yes, and a failed copy keeps the list from opening.
    if (ui::AskYesNo(u"是否复制上个月的工资？"_s) && !CopyPreviousMonth(context, chosen))
        return;
    Open<RecordList>(context, {.baseKind = kPayMode, .payYear = chosen.year, .payMonth = chosen.month});
}

} // namespace kalvo::client
