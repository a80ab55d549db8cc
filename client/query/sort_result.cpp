/*
 * Lets the user pick the order of a query result, stores it as an "order by" clause and runs the
 * query again. One table drives both steps: the kind's sort value selects an entry, which names
 * the dialog, turns its answers into a clause, and says which rows to change and how to rerun.
 * ChooseSortOrder has to come first, since RerunSorted passes no clause on and relies on what was
 * stored. Both look the entry up afresh from the window's current kind.
 */
#include "client/query/sort_result.h"

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "platform/db/connection.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Which `rname` the order is stored under.
enum class RowName {
    OfTab,         // the kind; its custom name while a custom mode runs
    OfPlainCustom, // the custom name only in "自定义一般查询"
    Receivables,   // always "应收应付自定义查询"
};

// How the result is run again.
enum class Rerun {
    InMode,       // the common or custom run of the window's mode
    Report,       // the report computed in code, ordinary mode
    CommonReport, // the same, the window's mode set to "常用一般查询" first
};

// One entry serves every kind whose sort value equals `modes`. The table names these members in
// its initializers, and C++ wants them in the order declared here, so moving a member breaks the
// table.
struct SortEntry {
    SortModes modes;
    QString mode; // the dialog mode, or the word after the kind's stem
    bool modeAfterStem = false;
    QHash<QString, QString> expressions;      // the first answer → the ordering expression
    QString fixedExpression;                  // the expression when the first answer is the direction
    QString descending;                       // the direction answer that orders large to small
    bool existingRowOnly = false;             // the sort row is changed, never added
    QHash<QString, QStringList> frontColumns; // the expression → the captions given `ord` 1, 2, 3
    bool reversedChoice = false;              // the second answer "false" leaves reversed documents out
    RowName rowName = RowName::OfTab;
    Rerun rerun = Rerun::InMode;
};

// Exactly one space must stand between words, since a double space would give an empty word.
QStringList Words(const QString &words)
{
    return words.split(u' ');
}

// Answers that are themselves the expression.
QHash<QString, QString> Same(const QString &words)
{
    QHash<QString, QString> expressions;
    // A pair such as "goods.name,customer.name" has no space in it, so it stays one answer and one
    // expression with two sort columns.
    for (const QString &word : Words(words))
        expressions.insert(word, word);
    return expressions;
}

using M = SortModes;

// Built on the first call and never changed afterwards, which keeps the pointers handed out by
// EntryOf valid.
const QList<SortEntry> &SortEntries()
{
    static const QString rankDown = u"从大到小排行"_s;
    static const QString sortDown = u"从大到小排序"_s;
    static const QString sales = u"xssl xsje ml"_s;
    static const QString earnings = u"xssr xsml qtsr fyhj bqcl"_s;
    static const QString balances = u"ysmoney yfmoney"_s;
    static const QList<SortEntry> entries = {
        {.modes = M::GoodsSalesRanking,
         .mode = u"商品销售排行"_s,
         .expressions = Same(sales + u" number name"_s),
         .descending = rankDown},
        {.modes = M::BrandSalesRanking,
         .mode = u"品牌销售排行"_s,
         .expressions = Same(sales + u" pm"_s),
         .descending = rankDown},
        {.modes = M::PartySalesRanking,
         .mode = u"排行"_s,
         .modeAfterStem = true,
         .expressions = Same(sales),
         .descending = rankDown},
        {.modes = M::DaysOfSale,
         .mode = u"平均可销天数排序"_s,
         .expressions = Same(u"kcnumber pjxsnumber kxdays"_s),
         .descending = sortDown,
         .rerun = Rerun::Report},
        {.modes = M::DocumentOrder,
         .mode = u"单据排序"_s,
         .expressions = {{u"按单据录入顺序排序"_s, u"maincheck.id"_s},
                         {u"按单据日期排序"_s, u"maincheck.rq"_s},
                         {u"按单据编号排序"_s, u"maincheck.number"_s}},
         .existingRowOnly = true,
         .reversedChoice = true},
        {.modes = M::PartnerOrder,
         .mode = u"往来客商排序"_s,
         .expressions = {{u"按客商编号排序"_s, u"customer.number"_s},
                         {u"按客商全名排序"_s, u"customer.name"_s},
                         {u"按客商类别排序"_s, u"customer.class"_s},
                         {u"按消费金额排序"_s, u"customer.xfmoney"_s}},
         .descending = u"降序排列"_s,
         .existingRowOnly = true},
        {.modes = M::BorrowedGoods,
         .mode = u"排序"_s,
         .modeAfterStem = true,
         .expressions = Same(u"goods.name,customer.name customer.name,goods.name"_s),
         .frontColumns = {{u"goods.name,customer.name"_s, Words(u"商品全名 客商全名"_s)},
                          {u"customer.name,goods.name"_s, Words(u"客商全名 商品全名"_s)}}},
        {.modes = M::OrderStatistics,
         .mode = u"排序"_s,
         .modeAfterStem = true,
         .expressions = Same(u"goods.name customer.name"_s),
         .frontColumns = {{u"goods.name"_s, Words(u"商品编号 商品全名 客商全名"_s)},
                          {u"customer.name"_s, Words(u"客商全名 商品编号 商品全名"_s)}},
         .rowName = RowName::OfPlainCustom},
        {.modes = M::StaffEarnings,
         .mode = u"职员销售业绩排行"_s,
         .expressions = Same(earnings),
         .descending = sortDown,
         .rerun = Rerun::CommonReport},
        {.modes = M::CustomerEarnings,
         .mode = u"客户销售统计"_s,
         .expressions = Same(earnings),
         .descending = sortDown,
         .rerun = Rerun::CommonReport},
        {.modes = M::StaffBalances,
         .mode = u"职员应收应付款排行"_s,
         .expressions = Same(balances),
         .descending = sortDown,
         .rerun = Rerun::CommonReport},
        {.modes = M::Receivables,
         .mode = u"应收应付排行"_s,
         .expressions = Same(balances),
         .descending = rankDown,
         .rowName = RowName::Receivables},
        {.modes = M::Collections, .mode = u"职员回款统计"_s, .fixedExpression = u"sfmoney"_s, .descending = rankDown},
    };
    return entries;
}

// Compares for equality and takes the first hit, so two entries with the same `modes` would leave
// the second unused. Null means that the kind cannot be sorted, and callers must test for it.
const SortEntry *EntryOf(const QString &kind)
{
    const SortModes modes = QueryKindNamed(kind).sort;
    for (const SortEntry &entry : SortEntries())
        if (entry.modes == modes)
            return &entry;
    return nullptr;
}

// With `modeAfterStem` the kind's stem comes first, so one entry opens a separate dialog for each
// stem; otherwise all its kinds share one dialog.
QString DialogMode(const SortEntry &entry, const QString &kind)
{
    return entry.modeAfterStem ? KindStem(kind) + entry.mode : entry.mode;
}

// The name must fit the run that will read the row. OfTab takes the custom name in every mode
// whose text contains "自定义", OfPlainCustom in a single mode only, and Receivables ignores both the
// kind and the mode.
QString SortRowName(const SortEntry &entry, const QueryState &state)
{
    const QString &kind = state.QueryKind;
    switch (entry.rowName) {
    case RowName::Receivables: return CustomRowsName(qkind::kReceivables);
    case RowName::OfPlainCustom: return state.QueryMode == kCustomQueryMode ? CustomRowsName(kind) : kind;
    case RowName::OfTab: break;
    }
    return state.QueryMode.contains(u"自定义") ? CustomRowsName(kind) : kind;
}

// The "order by" clause of the answers; none for an answer the table does not know.
std::optional<QString> OrderClause(const SortEntry &entry, const QStringList &answers)
{
    // With a fixed expression the dialog asks only for the direction, so the direction is answer 0
    // instead of answer 1. For "sfmoney" the answer "从大到小排行" gives "order by sfmoney desc".
    const bool directionFirst = !entry.fixedExpression.isEmpty();
    QString expression = entry.fixedExpression;
    if (!directionFirst) {
        const auto it = entry.expressions.constFind(answers.value(0));
        if (it == entry.expressions.cend())
            return std::nullopt;
        expression = *it;
    }
    // The answers "xsje" and "从大到小排行" give "order by xsje desc"; a different or absent direction
    // gives ascending order. The emptiness test matters: without it, an entry that has no
    // descending word would equal an absent answer and sort descending.
    const bool descending = !entry.descending.isEmpty() && answers.value(directionFirst ? 0 : 1) == entry.descending;
    return u"order by "_s + expression + (descending ? u" desc"_s : QString());
}

// The first shown result row of each caption gets its place from 1 on; the others keep theirs.
void MoveColumnsToFront(db::Connection &health, const QString &rname, const QStringList &captions)
{
    // An empty caption list changes nothing. For "goods.name" in the order statistics, 商品编号 gets
    // 1, 商品全名 2 and 客商全名 3. The number follows the caption's position in the list, so a caption
    // without a row leaves its number unused.
    const QList<ReadsetRow> rows = StoredReadsetRows(health, rname, kResultRows, true);
    for (qsizetype place = 0; place < captions.size(); ++place) {
        const auto row =
            std::find_if(rows.cbegin(), rows.cend(), [&](const ReadsetRow &r) { return r.cfname == captions[place]; });
        if (row != rows.cend())
            health.execute(u"UPDATE readset SET ord = ? WHERE id = ?"_s, {int(place + 1), row->id});
    }
}

// Two independent choices are made from the mode: by class or plain, and custom or common. A mode
// that is none of the three named here runs as a plain common query.
void RunInMode(QueryContext &context, QueryView &view)
{
    const QString &mode = view.state().QueryMode;
    const QString run = mode == kCommonByClassMode || mode == kCustomByClassMode ? kByClassRun : kPlainRun;
    if (mode == kCustomQueryMode || mode == kCustomByClassMode)
        context.engine().RunCustomQuery(run);
    else
        context.engine().RunCommonQuery(run);
}

} // namespace

QStringList SortDialogModes()
{
    QStringList modes;
    // Entries are crossed with the kind table because the mode text may depend on the kind. Kinds
    // that share a dialog would repeat its mode, hence the test for one already listed.
    for (const SortEntry &entry : SortEntries())
        for (const QueryKind &kind : QueryKindTable())
            if (const QString mode = DialogMode(entry, kind.name); kind.sort == entry.modes && !modes.contains(mode))
                modes << mode;
    return modes;
}

bool ChooseSortOrder(QueryContext &context, QueryView &view)
{
    QueryState &state = view.state();
    const SortEntry *entry = EntryOf(state.QueryKind);
    if (!entry)
        return false;
    const QStringList answers = context.ShowDialog(DialogMode(*entry, state.QueryKind));
    // A cancelled dialog and an answer missing from the table both end up without a clause. This
    // is settled before the state or the database is touched, so returning false leaves both as
    // they were.
    const std::optional<QString> clause = answers.isEmpty() ? std::nullopt : OrderClause(*entry, answers);
    if (!clause)
        return false;
    // Only the exact answer "false" hides reversed documents; an absent second answer shows them.
    if (entry->reversedChoice)
        state.ShowReversed = answers.value(1) != u"false";
    const QString rname = SortRowName(*entry, state);
    // Two lookups in a row: the first answer gives the expression, and the expression gives the
    // captions. An entry without front columns yields an empty list, so no column moves.
    MoveColumnsToFront(context.health(), rname, entry->frontColumns.value(entry->expressions.value(answers.value(0))));
    StoreSortClause(context.health(), rname, *clause, entry->existingRowOnly);
    return true;
}

void RerunSorted(QueryContext &context, QueryView &view)
{
    const SortEntry *entry = EntryOf(view.state().QueryKind);
    if (!entry)
        return;
    switch (entry->rerun) {
    case Rerun::InMode: RunInMode(context, view); break;
    // The mode is set before the report runs and is not put back here, so the window's state
    // changes along with the result.
    case Rerun::CommonReport: view.state().QueryMode = kCommonQueryMode; [[fallthrough]];
    case Rerun::Report: context.engine().RunSpecialReport(kPlainRun); break;
    }
    // Totals come last because they are computed from the grid, which the run above has to fill
    // first.
    context.engine().ShowTotals();
}

} // namespace kalvo::client
