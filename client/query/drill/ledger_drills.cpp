/*
 * Registers the two ledger drill-downs and holds the steps they share for showing a result. Both
 * end in ShowLedger for a running-balance ledger, which writes the conditions, fills readtemp and
 * then opens the detail window; a detail without a ledger goes straight to OpenDetailWindow with
 * its condition. Readtemp has to be filled before the window opens and may be dropped only after
 * Open returns.
 */
#include "client/query/drill/drill_sections.h"

#include "client/query/drill/account_statement.h"
#include "client/query/drill/condition_handover.h"
#include "client/query/drill/ledger_detail.h"
#include "client/query/drill/partner_ledger.h"
#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/core/door_opening.h"
#include "client/core/query_doors.h"
#include "client/core/readtemp.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void OpenDetailWindow(QueryContext &context, const QString &detailKind, const QString &detailWhere)
{
    Open<DetailList>(context, {.kind = detailKind, .where = detailWhere});
}

void ShowLedger(QueryContext &context, const QString &detailKind, const Ledger &ledger, bool keepReadTemp)
{
    WriteConditionContents(context.health(), detailKind, ledger.conditions);
    // The rows must match the column order of this kind's layout, which is dereferenced unchecked,
    // so `detailKind` has to be one that has a readtemp layout.
    ServeReadTemp(context.scratch(), *ReadTempLayout(detailKind), ledger.rows);
    // The condition stays empty because the rows come from readtemp, already limited to the
    // period.
    OpenDetailWindow(context, detailKind, QString());
    if (!keepReadTemp)
        DropReadTemp(context.scratch());
}

void ShowAccountStatement(QueryContext &context, QueryView &view)
{
    const SelectedRow row = SelectedRowOf(view);
    const std::optional<qint64> id = WholeKey(row.key);
    if (row.guard.isEmpty() || !id)
        return;
    const std::optional<Partner> partner = ReadPartner(context.dataSet(2), *id);
    if (!partner)
        return;
    // The statement kind follows from the partner, so the partner is read before the hand-over.
    const QString kind = StatementKind(*partner);
    HandOverConditions(context, view, {HandOverVariant::Statement, qkind::kReceivables, kind, row.key, {}});
    // Asked after the hand-over: cancelling here shows no statement, but the conditions handed
    // over stay written.
    const std::optional<LedgerPeriod> period = AskLedgerPeriod(context);
    if (!period)
        return;
    ShowLedger(context, kind, AccountStatement(context.dataSet(2), *partner, *period));
}

void InstallLedgerDrills(QueryOperations &operations)
{
    const QStringList needs{u"TFqdetail"_s, u"TFdialog:日期录入"_s};
    operations.install(u"ShowLedgerDetail"_s, {needs, [](QueryContext &context, QueryView &view, const QString &) {
                                                   ShowLedgerDetail(context, view);
                                               }});
    operations.install(u"ShowAccountStatement"_s, {needs, [](QueryContext &context, QueryView &view, const QString &) {
                                                       ShowAccountStatement(context, view);
                                                   }});
}

} // namespace kalvo::client
