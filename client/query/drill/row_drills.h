#pragma once
// The drill-downs from the selected row that open something other than a
// ledger: the row's document or record, the collections and purchase
// channels detail, the chart of the result, the monthly comparisons, the
// single-goods analysis and the stock by store. Each stops silently where
// its row, mode or kind gives it nothing to open.

namespace kalvo::client {

class QueryContext;
class QueryView;

// "TFwcheck", read-only.
void OpenRowDocument(QueryContext &context, QueryView &view);
// "TFwbaseinfo": editable for 往来客商查询, 回访客户查询 and the preset
// "查询今天需复查的客户", else read-only.
void OpenRowRecord(QueryContext &context, QueryView &view);
// "TFqdetail" of "职员回款详情" / "客户回款详情".
void ShowCollectionDetail(QueryContext &context, QueryView &view);
// "TFqdetail" of "进货渠道查询".
void ShowPurchaseChannels(QueryContext &context, QueryView &view);
// "TFchart" over the whole result of 客户职业统计 and 客户来店原因统计.
void ShowChart(QueryContext &context, QueryView &view);
// "TFqdetail" of the kind's "…每月比较查询" from readtemp.
void CompareByMonth(QueryContext &context, QueryView &view);
void CompareEquityByMonth(QueryContext &context, QueryView &view);
// "TFqdetail" of "商品销售单品分析查询" from readtemp.
void AnalyseSingleGoods(QueryContext &context, QueryView &view);
// "TFqdetail" of "商品分布查询" from readtemp.
void ShowGoodsByStore(QueryContext &context, QueryView &view);

} // namespace kalvo::client
