// "往来期限(&T)" and "往来限额(&E)" of 应收应付查询: the due dates and limits of
// the current partner, or of every listed one, in one update of `customer`.

#include "client/query/actions/partner_actions.h"

#include "client/query/actions/action_grid.h"
#include "client/query/actions/setting_rows.h"
#include "client/query/query_context.h"
#include "client/query/query_view.h"
#include "client/core/number_check.h"
#include "client/core/remote_data.h"
#include "client/core/sql_text.h"
#include "common/decimal_text.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The order follows the dialog's answers, receivable first and payable second, as the updates read
// answers 0 and 1.
const QStringList kTermCaptions{u"应收期限"_s, u"应付期限"_s};
const QStringList kLimitCaptions{u"应收上限"_s, u"应付上限"_s};

// Ids 3 and 5 end the statement with "where id in (3,5)". The assignments go in as they are, so
// callers must pass values already formatted for SQL. Filling both places in one arg call keeps a
// "%1" inside the assignments from being replaced.
void UpdatePartners(QueryContext &context, const QString &assignments, const QList<qint64> &ids)
{
    context.server().execute(DataSetProvider2,
                             u"update customer set %1 where id in (%2)"_s.arg(assignments, IdList(ids)));
}

} // namespace

void SetAccountTerms(QueryContext &context, QueryView &view)
{
    const QStringList answers = AskForCurrentRow(context, view, u"往来期限"_s, kTermCaptions);
    if (answers.isEmpty())
        return;
    // One choice, current row or whole list, yields both the ids for the update and the rows to
    // repaint, so the two stay in step.
    const ChangedRows changed = RowsToChange(view.grid(), view.currentRow(), IsWholeList(answers));
    UpdatePartners(context, u"ystime=%1,yftime=%2"_s.arg(SqlText(answers.value(0)), SqlText(answers.value(1))),
                   changed.ids);
    // The new values are written straight into the cells, as the query does not run again.
    ShowInRows(view.grid(), changed.rows, kTermCaptions, answers);
}

// The dialog checks both numbers; an answer that is still no number is refused here.
void SetCreditLimits(QueryContext &context, QueryView &view)
{
    const QStringList answers = AskForCurrentRow(context, view, u"往来限额"_s, kLimitCaptions);
    if (answers.isEmpty())
        return;
    // Both numbers are parsed before anything is sent, so a bad second one leaves the first limit
    // unchanged too.
    const std::optional<double> receivable = DecimalNumber(answers.value(0)), payable = DecimalNumber(answers.value(1));
    if (!receivable || !payable) {
        ui::ShowMessage(u"请输入数字。"_s);
        return;
    }
    const ChangedRows changed = RowsToChange(view.grid(), view.currentRow(), IsWholeList(answers));
    UpdatePartners(context,
                   u"ysuplimit=%1,yfuplimit=%2"_s.arg(FormatWireNumber(*receivable), FormatWireNumber(*payable)),
                   changed.ids);
    // The cells get the parsed numbers as plain decimal text, not the answers as typed.
    ShowInRows(view.grid(), changed.rows, kLimitCaptions, {PlainDecimalText(*receivable), PlainDecimalText(*payable)});
}

} // namespace kalvo::client
