// "每月比较(&B)" and "权益每月比较(&B)": an amount month by month in the detail
// window "…每月比较查询", read from "readtemp". Subjects by class take the
// class and every class below it; months come in `monthtable` order.

#include "client/query/drill/month_comparisons.h"

#include "client/query/drill/condition_handover.h"
#include "client/query/drill/current_condition.h"
#include "client/query/drill/row_drills.h"
#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/door_opening.h"
#include "client/core/login_state.h"
#include "client/core/query_doors.h"
#include "client/core/readtemp.h"
#include "client/core/sql_text.h"
#include "common/system_subjects.h"
#include "platform/db/column.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Assumes a kind that ends in a two-character word such as 查询: X查询 becomes X每月比较查询.
QString DetailKindOf(const QString &kind)
{
    return kind.chopped(2) + u"每月比较查询"_s;
}

// Takes any class path, not just a top one; ComparedSubjectsOf passes the path of whichever class
// row was chosen.
QString TopClass(const QString &path)
{
    return ClassTreeCondition(u"subject.class"_s, path);
}

// An aggregate without "group by" answers one row even when no subject matches, which is why
// first() needs no check. `subjects` is placed directly after "where", so it must be a complete
// condition and may name only the subject table.
SubjectSums ReadSubjectSums(QueryContext &context, const QString &subjects)
{
    ClientDataSet &set = context.dataSet(2);
    set.open(u"select sum(qcmoney) as qcmoney,sum(bymoney) as bymoney,sum(ljmoney) as ljmoney from subject where "_s +
             subjects);
    const db::Row sums = set.rows().first();
    return {sums.number(u"qcmoney"), sums.number(u"bymoney"), sums.number(u"ljmoney")};
}

// The closed months' amounts of the subjects, in month order.
QList<MonthAmount> ReadClosedMonths(QueryContext &context, const QString &subjects)
{
    ClientDataSet &set = context.dataSet(2);
    // The inner joins leave out a month that has no submonth entry for these subjects, so it gets
    // no row and the running total passes over it. Ordering by id matters, because
    // MonthlyAmountRows adds up in the order received.
    set.open(u"select monthtable.id,monthtable.yf,sum(submonth.bymoney) as bymoney from submonth,monthtable,subject "
             u"where submonth.monthid=monthtable.id and submonth.subjectid=subject.id and "_s +
             subjects + u" group by monthtable.id,monthtable.yf order by monthtable.id"_s);
    QList<MonthAmount> months;
    // The amounts are copied out, as the next read through data set 2 replaces its rows.
    for (const db::Row row : set.rows())
        months.append({row.text(u"yf"), row.number(u"bymoney")});
    return months;
}

// Fills readtemp, shows the comparison and drops readtemp when `dropAfter`.
void ShowComparison(QueryContext &context, const QString &detailKind, const QList<QVariantList> &rows, bool dropAfter)
{
    FillReadTemp(context.scratch(), *ReadTempLayout(detailKind), rows);
    Open<DetailList>(context, {.kind = detailKind});
    if (dropAfter)
        DropReadTemp(context.scratch());
}

// The subjects a finance row compares and what its strip names: a class
// ("类别" + path), the profit line ("利润") or one subject by id.
struct ComparedSubjects {
    // Goes into both the sums and the closed months query, each of which has the subject table in
    // its "from".
    QString condition;
    // Empty for the profit line and for a single subject; NameSubjects tells a class by it.
    QString classPath; // of a class row
    QString name;      // of a subject
};

// Tries the text keys before the number: "类别/资产类" gives the path "/资产类" by dropping the first two
// characters, the profit line is found by name, and what remains must be a whole id. Any other key
// gives none, and no comparison is shown.
std::optional<ComparedSubjects> ComparedSubjectsOf(QueryContext &context, const QString &key)
{
    if (key.startsWith(u"类别"))
        return ComparedSubjects{TopClass(key.mid(2)), key.mid(2), {}};
    if (key == subject::kProfit)
        return ComparedSubjects{u"subject.name="_s + SqlText(subject::kProfit), {}, key};
    const std::optional<qint64> id = WholeKey(key);
    if (!id)
        return std::nullopt;
    ClientDataSet &set = context.dataSet(2);
    set.open(u"select name from subject where id=%1"_s.arg(*id));
    // An id without a subject still yields a result, with an empty name.
    return ComparedSubjects{
        u"subject.id=%1"_s.arg(*id), {}, set.rows().isEmpty() ? QString() : set.rows().first().text(0)};
}

// One condition row serves both cases and keeps the caption of the last comparison. It is
// therefore first set back to 科目全名, then renamed to 科目类别 for a class. The contents are written
// last because they are matched by caption.
void NameSubjects(db::Connection &health, const QString &detailKind, const ComparedSubjects &subjects)
{
    RenameCondition(health, detailKind, u"科目类别"_s, u"科目全名"_s);
    if (subjects.classPath.isEmpty()) {
        WriteConditionContents(health, detailKind, {{u"科目全名"_s, subjects.name}});
        return;
    }
    RenameCondition(health, detailKind, u"科目全名"_s, u"科目类别"_s);
    WriteConditionContents(health, detailKind, {{u"科目类别"_s, subjects.classPath}});
}

// The opening and closed months always come from the subjects' own records; only the open month
// may come from elsewhere, as it does for the profit line.
void CompareSubjects(QueryContext &context, QueryView &view, const QString &key)
{
    const std::optional<ComparedSubjects> subjects = ComparedSubjectsOf(context, key);
    if (!subjects)
        return;
    const QString detailKind = DetailKindOf(view.state().QueryKind);
    const SubjectSums sums = ReadSubjectSums(context, subjects->condition);
    const QList<MonthAmount> months = ReadClosedMonths(context, subjects->condition);
    NameSubjects(context.health(), detailKind, *subjects);
    // Profit for the open month is worked out as income less costs: with 500 of income and 320 of
    // costs it is 180. The same subtraction gives the cumulative amount in the 本月 row.
    const SubjectSums current = key == subject::kProfit ? ReadSubjectSums(context, TopClass(u"/收入成果类"_s)) -
                                                              ReadSubjectSums(context, TopClass(u"/费用成本类"_s))
                                                        : sums;
    ShowComparison(context, detailKind, MonthlyAmountRows(sums.qcmoney, months, current), true);
}

// Class rows compare the whole class tree and item rows a single goods; the two differ only in the
// goods filter and in what the hand-over receives.
void CompareGoodsSales(QueryContext &context, QueryView &view, const QString &key)
{
    const QueryState &state = view.state();
    const bool byClass = IsClassMode(state);
    const QString classPath = byClass ? RowClassPath(state, ClassCell(view)) : QString();
    const std::optional<qint64> id = WholeKey(key);
    // A class row needs no id, since its goods come from the path; `id` is dereferenced below for
    // item rows only.
    if (!byClass && !id)
        return;
    const QString detailKind = DetailKindOf(state.QueryKind);
    if (!HandOverConditions(context, view, {HandOverVariant::Comparison, {}, detailKind, key, classPath}))
        return;
    const GoodsFilter goods = byClass ? GoodsOfClassTree(classPath) : OneGoods(*id);
    // Both reads use data set 2 and C++ does not fix which argument is evaluated first. This works
    // because each returns its own container and neither depends on the rows the other left.
    const QList<QVariantList> rows =
        MonthlySalesRows(ReadMonths(context), ReadMonthlySales(context, goods), context.login().WorkDate);
    ShowComparison(context, detailKind, rows, true);
}

} // namespace

// With an opening of 100 and closed months of 10 and -4, the last column reads 100, 110, 106. The
// 本月 row does not continue that total: it shows the cumulative amount stored in `current`.
QList<QVariantList> MonthlyAmountRows(double opening, const QList<MonthAmount> &months, const SubjectSums &current)
{
    // The nulls carry a column type, so that an empty cell still suits the integer or float column
    // it is written to.
    const QVariant none = db::NullOf(db::ColumnType::Integer);
    const QVariant noAmount = db::NullOf(db::ColumnType::Float);
    QList<QVariantList> rows{{none, u"期初"_s, noAmount, opening}};
    double running = opening;
    for (const MonthAmount &month : months) {
        running += month.bymoney;
        rows.append({none, month.yf, month.bymoney, running});
    }
    rows.append({none, u"本月"_s, current.bymoney, current.ljmoney});
    return rows;
}

// Months decide the rows, not sales: quantities of 5, none and 3 give three rows with running
// totals 5, 5 and 8.
QList<QVariantList> MonthlySalesRows(const QList<AccountMonth> &months, const QHash<qint64, SalesSums> &sales,
                                     const QString &workDate)
{
    const QVariant none = db::NullOf(db::ColumnType::Integer);
    QList<QVariantList> rows;
    double number = 0, money = 0;
    for (const AccountMonth &month : months) {
        // A month without sales is absent from the hash, and value() then gives a default
        // SalesSums.
        const SalesSums sums = sales.value(month.id);
        number += sums.number;
        money += sums.money;
        // The dates shown fall back to the business date just as MonthBound does in the query, so
        // they are the bounds the sales were summed over.
        rows.append({none, month.yf, month.qsdate.isEmpty() ? workDate : month.qsdate,
                     month.zzdate.isEmpty() ? workDate : month.zzdate, sums.number, number, sums.money, money});
    }
    return rows;
}

// A row whose row-number cell is empty, or a grid without that column, is not compared. Goods
// sales are recognised by the kind itself and finance kinds by their ledger drill; other kinds do
// nothing.
void CompareByMonth(QueryContext &context, QueryView &view)
{
    const ResultGrid &grid = view.grid();
    if (grid.rowNumberColumn() < 0 || grid.cell(grid.rowNumberColumn(), view.currentRow()).isEmpty())
        return;
    const QString &kind = view.state().QueryKind;
    const QString key = SelectedRowOf(view).key;
    if (kind == qkind::kGoodsSales)
        CompareGoodsSales(context, view, key);
    else if (QueryKindNamed(kind).ledger == LedgerDrill::Subject)
        CompareSubjects(context, view, key);
}

// Owners' equity as a whole; its "本月" is assets less liabilities. readtemp
// stays until the query window closes.
void CompareEquityByMonth(QueryContext &context, QueryView &view)
{
    if (view.state().QueryKind != qkind::kBalanceSheet)
        return;
    const QString detailKind = DetailKindOf(qkind::kBalanceSheet);
    const QString equity = TopClass(u"/所有者权益类"_s);
    const SubjectSums sums = ReadSubjectSums(context, equity);
    const QList<MonthAmount> months = ReadClosedMonths(context, equity);
    WriteConditionContents(context.health(), detailKind, {{u"科目类别"_s, u"/所有者权益类"_s}});
    // Subtracts all three sums, though only the open month and the cumulative amount are shown:
    // assets of 900 and liabilities of 350 give 550. The opening above still comes from the equity
    // class itself.
    const SubjectSums current =
        ReadSubjectSums(context, TopClass(u"/资产类"_s)) - ReadSubjectSums(context, TopClass(u"/负债类"_s));
    ShowComparison(context, detailKind, MonthlyAmountRows(sums.qcmoney, months, current), false);
}

} // namespace kalvo::client
