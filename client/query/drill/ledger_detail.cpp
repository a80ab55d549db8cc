// "明细帐" of a result row: the detail kind of the query kind, its condition
// rows handed over from the current query and the row, then either the
// detail window on a condition for the server, or for the stock, subject and
// partner kinds a running-balance ledger written into readtemp first.

#include "client/query/drill/ledger_detail.h"

#include "client/query/drill/condition_handover.h"
#include "client/query/drill/detail_condition.h"
#include "client/query/drill/detail_kind.h"
#include "client/query/drill/partner_ledger.h"
#include "client/query/drill/row_values.h"
#include "client/query/drill/stock_ledger.h"
#include "client/query/drill/subject_ledger.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/core/readtemp.h"
#include "common/system_subjects.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The selected row as the drill-down reads it.
struct LedgerRow {
    SelectedRow selected;
    QString classPath; // P of a by-class row
};

// The ledger of the row over the period.
Ledger RowLedger(QueryContext &context, QueryView &view, const LedgerRow &row, const std::optional<Partner> &partner,
                 const QString &store, const LedgerPeriod &period)
{
    // Data set 2 is shared, and ReadPartner used it too; that is fine here because the partner is
    // held by value and no longer depends on the set's rows.
    ClientDataSet &set = context.dataSet(2);
    // ShowLedgerDetail reads a partner for the receivables only, so a partner being present
    // already settles which ledger this is.
    if (partner)
        return PartnerLedger(set, *partner, period, view.state().ShowZeroBalances);
    if (QueryKindNamed(view.state().QueryKind).ledger == LedgerDrill::Subject)
        return SubjectLedger(set, row.selected.key, period);
    // The item names either one goods or a class: a class row keeps goodsId empty and is read by
    // its path, an item row has an empty path and a whole id.
    StockLedgerItem item{.goodsId = {}, .classPath = row.classPath, .store = store};
    if (row.classPath.isEmpty())
        item.goodsId = WholeKey(row.selected.key);
    return StockLedger(set, item, period);
}

// Whether the row's key names what the ledger of `drill` reads.
bool LedgerKeyFits(LedgerDrill drill, const LedgerRow &row)
{
    // Subject keys are judged by SubjectCondition instead of WholeKey, since SubjectLedger is
    // given the key as text.
    if (drill == LedgerDrill::Subject)
        return SubjectCondition(row.selected.key).has_value();
    // A class row passes on its path whatever its key holds; an item row needs a whole number,
    // which RowLedger turns into the goods id.
    return !row.classPath.isEmpty() || WholeKey(row.selected.key).has_value();
}

// The period is asked for before anything is read, so a cancelled dialog builds no ledger and
// leaves readtemp alone.
void ShowRowLedger(QueryContext &context, QueryView &view, const QString &detailKind, const LedgerRow &row,
                   const std::optional<Partner> &partner, const QString &store)
{
    const std::optional<LedgerPeriod> period = AskLedgerPeriod(context);
    if (!period)
        return;
    // The query kind's ledgerKept decides whether readtemp outlives the detail window.
    ShowLedger(context, detailKind, RowLedger(context, view, row, partner, store, *period),
               QueryKindNamed(view.state().QueryKind).ledgerKept);
}

// The borrowed goods' detail over a period asked for; the row's partner and goods in its conditions.
void ShowBorrowedLines(QueryContext &context, QueryView &view, const QString &detailKind, DetailConditionInput input)
{
    const std::optional<LedgerPeriod> period = AskLedgerPeriod(context);
    if (!period)
        return;
    WriteConditionContents(context.health(), detailKind,
                           ConditionContents{{u"客商全名"_s, CellByCaption(view, u"客商全名")},
                                             {u"商品全名"_s, CellByCaption(view, u"商品全名")}} +
                               PeriodContents(*period));
    // Replaces the attendance report's dates that the caller put in, so the condition covers the
    // period just entered.
    input.from = period->from;
    input.to = period->to;
    if (const std::optional<QString> where = DetailCondition(input))
        OpenDetailWindow(context, detailKind, *where);
}

} // namespace

// Runs in three stages: checks that the row can be drilled, hands the conditions over to the
// detail kind, then branches to a ledger in readtemp, the borrowed or lent lines, or a plain
// server condition. Keep the checks ahead of the hand-over, so that a refused row changes no
// condition rows.
void ShowLedgerDetail(QueryContext &context, QueryView &view)
{
    QueryState &state = view.state();
    LedgerRow row{SelectedRowOf(view), {}};
    if (row.selected.guard.isEmpty())
        return;
    // Has to come before the mode and key checks: the profit line is computed and has no entries
    // of its own, so the user gets an explanation instead of a ledger.
    if (row.selected.key == subject::kProfit) {
        ui::ShowMessage(u"利润为自动计算科目，无明细可查，【利润=收入成果类-费用成本类】。"_s, ui::kCaptionInfo);
        return;
    }
    // Only class mode fills classPath. From here on an empty path means an item row, which
    // RowLedger, LedgerKeyFits and `byClass` all rely on.
    if (IsClassMode(state)) {
        const QString classCell = ClassCell(view);
        if (classCell.contains(u'/'))
            return;
        row.classPath = RowClassPath(state, classCell);
    }
    if (!IsItemMode(state) && !IsClassMode(state))
        return;

    const QString &kind = state.QueryKind;
    const LedgerDrill drill = QueryKindNamed(kind).ledger;
    std::optional<Partner> partner;
    // The partner is read this early because its class picks between the receivable and payable
    // detail kind, and the hand-over below already needs that kind.
    if (drill == LedgerDrill::Receivables) {
        const std::optional<qint64> id = WholeKey(row.selected.key);
        partner = id ? ReadPartner(context.dataSet(2), *id) : std::nullopt;
        if (!partner)
            return;
    }
    const QString detailKind = LedgerDetailKind(kind, partner ? partner->partnerClass : QString());
    const bool ledger = partner || drill == LedgerDrill::Stock || drill == LedgerDrill::Subject;
    // Only the ledger kinds are checked here; for the others DetailCondition checks the ids its
    // rule needs and answers none.
    if (ledger && !LedgerKeyFits(drill, row))
        return;
    // Besides filling the detail kind's conditions, the hand-over yields the store that limits the
    // stock ledger or goes into the condition input.
    const QString store = *HandOverConditions(
        context, view,
        {HandOverVariant::Ledger, CurrentConditionKind(state), detailKind, row.selected.key, row.classPath});
    if (ledger) {
        ShowRowLedger(context, view, detailKind, row, partner, store);
        return;
    }
    DetailConditionInput input{.queryKind = kind,
                               .currentSql = state.CurrentSql,
                               .byClass = !row.classPath.isEmpty(),
                               .key = row.selected.key,
                               .documentKey = row.selected.documentKey,
                               .classPath = row.classPath,
                               .store = store,
                               .partnerName = CellByCaption(view, u"客商全名", CaptionMatch::Last),
                               .goodsName = CellByCaption(view, u"商品全名", CaptionMatch::Last),
                               .from = state.AttendanceDateFrom,
                               .to = state.AttendanceDateTo};
    // These two kinds ask for their own period, so the attendance dates set above do not reach
    // their condition.
    if (drill == LedgerDrill::Borrowed || drill == LedgerDrill::Lent) {
        ShowBorrowedLines(context, view, detailKind, input);
        return;
    }
    // Tests for none, not for empty text: an empty condition still opens the window.
    if (const std::optional<QString> where = DetailCondition(input))
        OpenDetailWindow(context, detailKind, *where);
}

} // namespace kalvo::client
