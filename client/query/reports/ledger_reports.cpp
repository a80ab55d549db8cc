// 经营情况查询, 资产负债表(树形表)查询 and 资产负债表(平衡表)查询: two reads
// whatever the subject tree (the subjects, and the period's movement per
// subject), the class sums and rows made in memory (ledger_rows.h), written
// into readtemp and read back into the grid.

#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/reports/ledger_rows.h"
#include "client/query/reports/report_frame.h"
#include "client/query/reports/report_sections.h"
#include "client/core/client_dataset.h"
#include "client/core/readtemp.h"
#include "client/core/sql_text.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kTreeBalanceKind = u"资产负债表(树形表)查询"_s;

// The grid's columns in a plain run; the reports are never run by class,
// when the columns stay as they are.
QString ResultSelectList(QueryContext &context, QueryView &view, const QString &mode)
{
    const QString &kind = view.state().QueryKind;
    if (mode == kPlainRun)
        return context.engine().SetupResultColumns(kind);
    return ReportSelectList(ShownReadsetRows(context.health(), kind, kResultRows));
}

// The subjects, by number, then id.
QList<LedgerSubject> ReadSubjects(QueryContext &context)
{
    ClientDataSet &set = context.dataSet(2);
    set.open(u"select id,number,name,class,qcmoney,ljmoney from subject order by number,id"_s);
    QList<LedgerSubject> subjects;
    subjects.reserve(set.rows().size());
    for (const db::Row row : set.rows())
        subjects.append({row.integer(u"id"), row.text(u"number"), row.text(u"name"), row.text(u"class"),
                         row.number(u"qcmoney"), row.number(u"ljmoney")});
    return subjects;
}

// Each subject's increase less decrease over the documents dated in the
// period (a bound left empty does not limit).
LedgerMovements ReadMovements(QueryContext &context, const ReportPeriod &period)
{
    QString sql = u"select subchange.subjectid,sum(subchange.zjmoney) as zjmoney,sum(subchange.jsmoney) as jsmoney "
                  u"from maincheck,subchange where maincheck.id=subchange.checkid"_s;
    if (!period.from.isEmpty())
        sql += u" and maincheck.rq>="_s + SqlText(period.from);
    if (!period.to.isEmpty())
        sql += u" and maincheck.rq<="_s + SqlText(period.to);
    ClientDataSet &set = context.dataSet(1);
    set.open(sql + u" group by subchange.subjectid"_s);
    LedgerMovements movements;
    for (const db::Row row : set.rows())
        movements.insert(row.integer(u"subjectid"), row.number(u"zjmoney") - row.number(u"jsmoney"));
    return movements;
}

QVariant Money(std::optional<double> value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

void RunProfitLossReport(QueryContext &context, QueryView &view, const QString &mode)
{
    const bool balance = view.state().QueryKind == kTreeBalanceKind;
    const QString selectList = ResultSelectList(context, view, mode);
    const ReportPeriod period = TakeReportPeriod(context, ReadReportConditions(context, view));
    const QStringList tops =
        balance ? QStringList{u"资产类"_s, u"负债类"_s} : QStringList{u"收入成果类"_s, u"费用成本类"_s};
    const QList<LedgerSubject> subjects = ReadSubjects(context);
    QList<LedgerRow> rows =
        LedgerTreeRows(view.state().ClassTree.nodes, tops, subjects, ReadMovements(context, period));
    if (!balance)
        rows.append(ProfitRow(rows));

    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const LedgerRow &row : rows) {
        values.append({row.id, row.number, row.name, row.bqmoney, row.ljmoney});
        if (balance)
            values.last().append(row.qcmoney);
    }
    const QString columns = u"id:t230 number:t50 name:t200 bqmoney:f ljmoney:f"_s;
    FillGridFromReadTemp(context, view, ScratchTable(kReadTemp, balance ? columns + u" qcmoney:f"_s : columns), values,
                         selectList);
}

void RunBalanceSheetReport(QueryContext &context, QueryView &view, const QString &mode)
{
    const QString selectList = ResultSelectList(context, view, mode);
    QList<QVariantList> values;
    for (const BalanceRow &row : BalanceSheetRows(view.state().ClassTree.nodes, ReadSubjects(context)))
        values.append(
            {row.id ? QVariant(*row.id) : QVariant(), row.name1, row.name2, Money(row.ljmoney1), Money(row.ljmoney2)});
    FillGridFromReadTemp(context, view, ScratchTable(kReadTemp, u"id:i name1:t200 name2:t200 ljmoney1:f ljmoney2:f"_s),
                         values, selectList);
}

} // namespace kalvo::client
