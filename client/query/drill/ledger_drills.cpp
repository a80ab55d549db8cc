#include "client/query/drill/drill_sections.h"

#include "client/query/drill/account_statement.h"
#include "client/query/drill/condition_handover.h"
#include "client/query/drill/ledger_detail.h"
#include "client/query/drill/partner_ledger.h"
#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_window.h"
#include "client/shell/door_opening.h"
#include "client/shell/query_doors.h"
#include "client/shell/readtemp.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void OpenDetailWindow(QueryWindow &window, const QString &detailKind, const QString &detailWhere)
{
    Open<DetailList>(window.context(), {.kind = detailKind, .where = detailWhere});
}

void ShowLedger(QueryWindow &window, const QString &detailKind, const Ledger &ledger, bool keepReadTemp)
{
    WriteConditionContents(window.context().health(), detailKind, ledger.conditions);
    ServeReadTemp(window.context().scratch(), *ReadTempLayout(detailKind), ledger.rows);
    OpenDetailWindow(window, detailKind, QString());
    if (!keepReadTemp)
        DropReadTemp(window.context().scratch());
}

void ShowAccountStatement(QueryWindow &window)
{
    const SelectedRow row = SelectedRowOf(window);
    const std::optional<qint64> id = WholeKey(row.key);
    if (row.guard.isEmpty() || !id)
        return;
    const std::optional<Partner> partner = ReadPartner(window.context().dataSet(2), *id);
    if (!partner)
        return;
    const QString kind = StatementKind(*partner);
    HandOverConditions(window, {HandOverVariant::Statement, u"应收应付查询"_s, kind, row.key, {}});
    const std::optional<LedgerPeriod> period = AskLedgerPeriod(window);
    if (!period)
        return;
    ShowLedger(window, kind, AccountStatement(window.context().dataSet(2), *partner, *period));
}

void InstallLedgerDrills(QueryOperations &operations)
{
    const QStringList needs{u"TFqdetail"_s, u"TFdialog:日期录入"_s};
    operations.install(u"ShowLedgerDetail"_s,
                       {needs, [](QueryWindow &window, const QString &) { ShowLedgerDetail(window); }});
    operations.install(u"ShowAccountStatement"_s,
                       {needs, [](QueryWindow &window, const QString &) { ShowAccountStatement(window); }});
}

} // namespace kalvo::client
