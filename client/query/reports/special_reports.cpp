/*
 * Links the name of each computed query kind to the function that runs it. One table serves both
 * the list of kinds and the dispatch, so a kind added there appears in both. The installed
 * operation looks the window's kind up at each run.
 */
#include "client/query/reports/special_reports.h"

#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/query/reports/report_sections.h"

#include <QList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using Section = void (*)(QueryContext &, QueryView &, const QString &);

struct KindSection {
    QString kind;
    Section run;
};

const QList<KindSection> &Sections()
{
    // Built on the first call, so it does not depend on the initialization order of other statics.
    // Kinds may share a section, which can tell them apart by the view's QueryKind.
    static const QList<KindSection> sections{
        {u"迟到早退查询"_s, RunAttendanceReport},           {u"回访客户查询"_s, RunFollowUpReport},
        {u"平均可销天数查询"_s, RunDaysOfSaleReport},       {u"经营情况查询"_s, RunProfitLossReport},
        {u"资产负债表(树形表)查询"_s, RunProfitLossReport}, {u"资产负债表(平衡表)查询"_s, RunBalanceSheetReport},
        {u"进销存变动表"_s, RunStockMovementReport},        {u"商品销售分布查询"_s, RunDistributionReport},
        {u"商品库存分布查询"_s, RunDistributionReport},     {u"职员销售统计"_s, RunSalesStatisticsReport},
        {u"客户销售统计"_s, RunSalesStatisticsReport},      {u"职员应收应付款统计"_s, RunStaffBalancesReport},
    };
    return sections;
}

} // namespace

QStringList SpecialReportKinds()
{
    QStringList kinds;
    for (const KindSection &section : Sections())
        kinds << section.kind;
    return kinds;
}

void RunSpecialReport(QueryContext &context, QueryView &view, const QString &mode)
{
    for (const KindSection &section : Sections())
        if (section.kind == view.state().QueryKind)
            return section.run(context, view, mode);
}

void InstallSpecialReports(QueryOperations &operations)
{
    // The lambda captures nothing: context and view arrive with each call, so the installed
    // operation ties itself to neither.
    operations.install(u"RunSpecialReport"_s, {{}, [](QueryContext &context, QueryView &view, const QString &mode) {
                                                   RunSpecialReport(context, view, mode);
                                               }});
}

} // namespace kalvo::client
