#pragma once
// One section per family of computed reports, each run on the query window
// with the run mode ("一般查询" or "按类查询"); special_reports.cpp
// dispatches to them by kind.

#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;

// 迟到早退查询
void RunAttendanceReport(QueryContext &context, QueryView &view, const QString &mode);
// 回访客户查询
void RunFollowUpReport(QueryContext &context, QueryView &view, const QString &mode);
// 平均可销天数查询
void RunDaysOfSaleReport(QueryContext &context, QueryView &view, const QString &mode);
// 经营情况查询, 资产负债表(树形表)查询
void RunProfitLossReport(QueryContext &context, QueryView &view, const QString &mode);
// 资产负债表(平衡表)查询
void RunBalanceSheetReport(QueryContext &context, QueryView &view, const QString &mode);
// 进销存变动表
void RunStockMovementReport(QueryContext &context, QueryView &view, const QString &mode);
// 商品销售分布查询, 商品库存分布查询
void RunDistributionReport(QueryContext &context, QueryView &view, const QString &mode);
// 职员销售统计, 客户销售统计
void RunSalesStatisticsReport(QueryContext &context, QueryView &view, const QString &mode);
// 职员应收应付款统计
void RunStaffBalancesReport(QueryContext &context, QueryView &view, const QString &mode);

} // namespace kalvo::client
