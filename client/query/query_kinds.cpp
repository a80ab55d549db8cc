/*
 * Holds one table row per query kind and derives the names and columns that follow from a row.
 * Kinds() writes the table: lambdas give groups of similar kinds their shared fields, and small
 * wrappers switch fields on a finished row. Table() builds it once and keeps it; QueryKindNamed
 * finds a row there and answers an unknown name with an empty row. The naming functions at the end
 * mostly cut a kind's last two characters and add a suffix, so the spelling of a kind matters
 * beyond its display.
 */
#include "client/query/query_kinds.h"

#include "client/core/detail_kinds.h"
#include "client/core/account_settings.h"
#include "common/named_rows.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using T = TotalsPlan;
using M = SortModes;
using L = LimitedBy;
using R = LedgerDrill;

// Names of operations, as a row's `rowDrill` gives them. They are matched by text with the
// installed operations, so a misspelt one still compiles and its double click does nothing.
const QString kOpenDocument = u"OpenRowDocument"_s;
const QString kOpenRecord = u"OpenRowRecord"_s;
// The kinds that drill here also set `sort` and show the sort button; keep the three together when
// adding one.
const QString kSort = u"SortResult"_s;

// The common tab alone, without its by-class button.
QueryKind CommonTabOnly(QueryKind kind)
{
    // Set on the finished row, so these win over what the entry gave. `customByClass` is not
    // touched.
    kind.customTab = false;
    kind.commonByClass = false;
    return kind;
}

// The custom tab alone: its conditions are the custom definition's.
QueryKind CustomTabOnly(QueryKind kind)
{
    // `commonByClass` is not touched here. ConditionRowsName reads `commonTab` and turns to the
    // custom definition's name for such a kind.
    kind.commonTab = false;
    kind.customByClass = false;
    return kind;
}

// Both tabs stay, only their by-class buttons go. None of the kinds wrapped here names a
// `classTree`.
QueryKind WithoutByClass(QueryKind kind)
{
    kind.commonByClass = false;
    kind.customByClass = false;
    return kind;
}

// Both tabs, no condition area: the common query runs as the window opens.
QueryKind WithoutConditions(QueryKind kind)
{
    // With nothing to fill in there is nothing to wait for, hence the two flags go together. A
    // kind that runs at once without this wrapper, such as a stock alarm, sets `runsAtOnce`
    // itself.
    kind.conditionArea = false;
    kind.runsAtOnce = true;
    return kind;
}

// Its checked radios of document kinds grouped on `maincheck.djtype`, within
// the operator's `limits`.
QueryKind KindRadios(QueryKind kind, LimitedBy limits)
{
    // This overwrites a limit the entry gave; nested with Limited, the outer wrapper's limit would
    // stay.
    kind.radioColumn = kDocumentKindColumn;
    kind.limitedBy = limits;
    return kind;
}

// For rows made by a lambda that has no parameter for the limit, as the lens stock kinds are.
QueryKind Limited(QueryKind kind, LimitedBy limits)
{
    kind.limitedBy = limits;
    return kind;
}

// Makes ResultPrintName keep the whole kind: "固定资产查询" prints on "固定资产查询打印" instead of "固定资产打印".
QueryKind WholeNamePrinted(QueryKind kind)
{
    kind.printedWhole = true;
    return kind;
}

// `captions` separated by spaces.
SummedColumns Sum(const QString &captions, int parts, const QStringList &labels)
{
    // A caption with a space inside would become two. An empty text gives an empty list, which the
    // eyewear kinds use to pass a label without columns.
    return {captions.split(u' ', Qt::SkipEmptyParts), parts, labels};
}

// The borrowed goods' and the loans' quantity and amount of `word`.
SummedColumns LoanSum(const QString &word)
{
    // "借进" gives the columns 借进数量 and 借进金额 with the labels 合计借进数量 and 合计借进金额: the word stands in
    // both, unlike StockSum.
    return Sum(word + u"数量 "_s + word + u"金额"_s, 2,
               {u"     合计"_s + word + u"数量："_s, u"     合计"_s + word + u"金额："_s});
}

// A stock document's quantity and amount of `word`.
SummedColumns StockSum(const QString &word)
{
    // The word picks the columns only: "报损" sums 报损数量 and 报损金额, but the labels read 合计数量 and 合计金额
    // for every word.
    return Sum(word + u"数量 "_s + word + u"金额"_s, 2, {u"     合计数量："_s, u"     合计金额："_s});
}

// Leaves the other members of the bar and its buttons at their defaults. An entry whose button
// needs more than a caption is written out in braces instead.
ActionBar Buttons(const QStringList &captions)
{
    ActionBar bar;
    for (const QString &caption : captions)
        bar.buttons << BarButton{caption};
    return bar;
}

// An eyewear grid's bar, or a report's that shows no column settings.
ActionBar PrintAndClose()
{
    // The bar names its own print and exit buttons and turns `tail` off, which Buttons leaves at
    // its default.
    ActionBar bar = Buttons({u"打印(&P)"_s, u"退出(&C)"_s});
    bar.tail = false;
    return bar;
}

// Builds all rows in one list. The bars, label lists and lambdas below exist only during the call:
// the lambdas capture by reference, and the rows receive copies. A field that an entry does not
// name keeps the default of QueryKind, so a kind that is to have no drill says `.rowDrill = {}`
// outright. Designated initializers must follow the order of the struct's members, so a new field
// goes in at its declared place.
QList<QueryKind> Kinds()
{
    // Shared bars: a change to one reaches all kinds that name it. This one serves the transfers,
    // losses and gifts as well as stock movement, eye tests and glasses made.
    const ActionBar ledger = Buttons({u"明细帐(&D)"_s});
    // The bar does not imply the drill: brand sales shows it and clears `rowDrill`.
    const ActionBar sort = Buttons({u"排序(&V)"_s});
    const ActionBar voucher = Buttons({u"查看凭证(&L)"_s});
    const ActionBar eyewearBar = PrintAndClose();
    // Shared by the kinds of the `money` lambda and the two subject-tree reports that open a
    // ledger.
    const ActionBar monthly = Buttons({u"每月比较(&B)"_s, u"明细帐(&D)"_s});
    // Written out because its sort button sets a further member, which Buttons cannot pass.
    // Customer sales uses it besides the staff and store kinds.
    const ActionBar partySales = {{{u"明细帐(&D)"_s}, {u"排序(&V)"_s, 0, true}}};
    const ActionBar collections = Buttons({u"回款详情(&X)"_s, u"排序(&V)"_s, u"明细帐(&D)"_s});
    // In the order of the columns the `money` lambda sums, 本月发生额 before 累计余额; reorder both
    // together.
    const QStringList ledgerSums = {u"     本月发生额合计："_s, u"     累计余额合计："_s};
    // In the order of 应发工资, 应扣工资 and 实发工资, which both pay kinds sum.
    const QStringList paySums = {u"     应发合计："_s, u"     应扣合计："_s, u"     实发合计："_s};
    const QStringList people = {u"     人数合计："_s};
    // Goes into `having`, as a sum over a group cannot stand in a where clause: a group of 300 and
    // -300 sums to 0 and is left out. The `collections` conditions of the same kinds end in
    // `customer.id=` or `employee.id=`, open for a value to follow.
    const QString collected = u"sum(sfmoney)>0"_s; // the rows with money collected
    // Used by the points and the fittings kinds; the staff list below goes to commission, eye
    // tests and glasses made.
    const QStringList customerPreset = {u"客户编号"_s, u"客户全名"_s};
    const QStringList staffPreset = {u"职员姓名"_s, u"起始日期"_s, u"终止日期"_s};
    // The label is the only part of the totals that varies; the column list stays empty. Frame
    // stock is written out in the table, since its totals follow another plan. `cost` is set for
    // the two sales kinds alone.
    const auto eyewear = [&](const QString &name, const QString &totalLabel, bool cost = false) {
        return CommonTabOnly({.name = name,
                              .asksCostRight = cost,
                              .eyewear = true,
                              .totals = T::Summed,
                              .summed = Sum({}, 0, {totalLabel}),
                              .actions = eyewearBar,
                              .rowDrill = {}});
    };
    // `ledgerKept` is false for 现金银行查询 and true for the other kinds made here. Through
    // WithoutConditions they all run as the window opens.
    const auto money = [&](const QString &name, bool ledgerKept) {
        return WithoutConditions({.name = name,
                                  .totals = T::Summed,
                                  .summed = Sum(u"本月发生额 累计余额"_s, 2, ledgerSums),
                                  .actions = monthly,
                                  .ledger = R::Subject,
                                  .ledgerKept = ledgerKept});
    };
    // No wrapper is applied, so tabs and by-class buttons stay at the defaults of QueryKind.
    // `cost` is off unless passed, and only 变价调拨查询 passes it. The purchase kind gets its radios
    // and limit from KindRadios around this.
    const auto goods = [&](const QString &name, SummedColumns summed, ActionBar actions, bool cost = false) {
        return QueryKind{.name = name,
                         .classTree = kGoodsTree,
                         .asksCostRight = cost,
                         .totals = T::Summed,
                         .summed = summed,
                         .actions = actions,
                         .ledger = R::Goods};
    };
    // `word` is the word of the columns and may differ from the kind's: 借进还出查询 sums 还出数量 and 还出金额.
    // 借转销售查询 is written out instead, as it asks for the cost right and names no class tree.
    const auto loan = [&](const QString &name, const QString &word) {
        return CommonTabOnly(
            {.name = name, .classTree = kGoodsTree, .totals = T::Summed, .summed = LoanSum(word), .rowDrill = {}});
    };
    // Staff and store sales differ only in name and ledger. Customer sales does not go through
    // here: it names the partner tree and a `classGrouping`, and WithoutByClass would take its
    // by-class buttons away.
    const auto partySalesKind = [&](const QString &name, LedgerDrill ledger) {
        return WithoutByClass({.name = name,
                               .asksCostRight = true,
                               .totals = T::SalesFamily,
                               .actions = partySales,
                               .sort = M::PartySalesRanking,
                               .radioColumn = kDocumentKindColumn,
                               .limitedBy = L::StoreAndSale,
                               .ledger = ledger,
                               .commonTabByGoodsClass = true});
    };
    // `stock` tells the upper alarm from the lower one. Both run as the window opens and share the
    // drill to ShowGoodsByStore; only the lower one is given buttons that make documents.
    const auto alarm = [&](const QString &name, ActionBar actions, StockAlarm stock) {
        return CommonTabOnly({.name = name,
                              .statusBar = false,
                              .actions = actions,
                              .rowDrill = u"ShowGoodsByStore"_s,
                              .runsAtOnce = true,
                              .alarm = stock});
    };
    // clang-format off
    return {
        KindRadios(goods(qkind::kPurchase, Sum(u"进货数量 进货金额"_s, 2, {u"     合计数量："_s, u"     合计金额："_s}),
                         Buttons({u"明细帐(&D)"_s, u"进货渠道(&F)"_s})), L::Store),
        WithoutByClass({.name = u"进货订单统计"_s, .statusBar = false, .totals = T::PurchaseOrders, .actions = sort,
                        .rowDrill = kSort, .sort = M::OrderStatistics, .printedWhole = true}),
        CommonTabOnly({.name = u"进货流水帐查询"_s, .totals = T::PurchaseJournal, .actions = voucher,
                       .rowDrill = kOpenDocument, .radioColumn = kDocumentKindColumn, .limitedBy = L::Store}),
        {.name = qkind::kGoodsSales, .classTree = kGoodsTree, .asksCostRight = true,
         .totals = T::SalesFamily,
         .actions = {{{u"排序(&V)"_s, 0, true}, {u"每月比较(&B)"_s}, {u"单品分析(&F)"_s, 0, true}, {u"明细帐(&D)"_s}}},
         .sort = M::GoodsSalesRanking, .radioColumn = kDocumentKindColumn, .limitedBy = L::StoreAndSale,
         .ledger = R::Goods},
        {.name = qkind::kCustomerSales, .classTree = kPartnerTree,
         .asksCostRight = true, .totals = T::SalesFamily, .actions = partySales, .sort = M::PartySalesRanking,
         .radioColumn = kDocumentKindColumn, .limitedBy = L::StoreAndSale, .ledger = R::Partner,
         .classGrouping = {.unconditioned = u"maincheck.ifcheck"_s}},
        partySalesKind(u"职员销售查询"_s, R::Staff),
        partySalesKind(u"仓库销售查询"_s, R::Store),
        CommonTabOnly({.name = u"品牌销售查询"_s, .asksCostRight = true, .totals = T::SalesFamily, .actions = sort,
                       .rowDrill = {}, .sort = M::BrandSalesRanking, .radioColumn = kDocumentKindColumn,
                       .limitedBy = L::StoreAndSale}),
        WithoutByClass({.name = u"销售成本查询"_s, .asksCostRight = true, .totals = T::SalesCost,
                        .actions = Buttons({u"查看凭证(&L)"_s, u"明细帐(&D)"_s}), .limitedBy = L::StoreAndSale,
                        .ledger = R::Document}),
        WithoutByClass({.name = u"销售订单统计"_s, .statusBar = false, .totals = T::SalesOrders, .actions = sort,
                        .rowDrill = kSort, .sort = M::OrderStatistics, .printedWhole = true}),
        CommonTabOnly({.name = u"销售流水帐查询"_s, .totals = T::SalesJournal, .actions = voucher,
                       .rowDrill = kOpenDocument, .radioColumn = kDocumentKindColumn, .limitedBy = L::StoreAndSale}),
        CommonTabOnly({.name = u"销售日报查询"_s, .asksCostRight = true, .totals = T::DailySales, .rowDrill = {},
                       .limitedBy = L::StoreAndSale}),
        CommonTabOnly({.name = qkind::kMonthlySales, .asksCostRight = true, .totals = T::DailySales,
                       .actions = PrintAndClose(), .rowDrill = {}, .limitedBy = L::StoreAndSale}),
        {.name = qkind::kStock, .classTree = kGoodsTree, .asksCostRight = true,
         .totals = T::Stock, .actions = {{{u"价格方式(&J)"_s, 0, true}, {u"商品分布(&F)"_s}, {u"明细帐(&D)"_s}}},
         .limitedBy = L::Store, .ledger = R::Stock, .classGrouping = {.column = u"store.class"_s},
         .pricedByBasis = true},
        CommonTabOnly({.name = qkind::kStocktake, .statusBar = false,
                       .actions = {{{u"实际数量(&N)"_s}, {u"盘盈盘亏(&K)"_s}, {u"清空盘点数据(&E)"_s, 110},
                                    {u"使用条码盘点(&M)"_s, 110}}},
                       .rowDrill = u"EnterCountedQuantity"_s, .radioColumn = u"storegoods.ifcheck"_s,
                       .limitedBy = L::Store, .ledger = R::Stocktake, .printedWhole = true,
                       .storeRequired = true}),
        alarm(qkind::kUpperLimitAlarm, Buttons({u"商品分布(&F)"_s}), StockAlarm::Upper),
        alarm(qkind::kLowerLimitAlarm, {{{u"生成进货单(&M)"_s, 87}, {u"生成调拨单(&D)"_s, 87}, {u"商品分布(&F)"_s}}},
              StockAlarm::Lower),
        CommonTabOnly({.name = u"全部仓库上下限设置"_s, .statusBar = false,
                       .actions = {{{u"每个仓库上下限(&M)"_s, 125}, {u"仓库合计上下限(&D)"_s, 125},
                                    {u"批量仓库合计上下限(&A)"_s, 135}, {u"批量单个仓库上下限(&W)"_s, 135}}},
                       .rowDrill = u"SetGoodsLimits"_s}),
        goods(u"商品调价查询"_s, Sum(u"调价数量 调价金额"_s, 2, {u"     合计调价数量："_s, u"     合计调价金额："_s}), ledger),
        goods(u"同价调拨查询"_s, Sum(u"调拨数量"_s, 2, {u"     合计数量："_s}), ledger),
        goods(u"变价调拨查询"_s, StockSum(u"调拨"_s), ledger, true),
        goods(u"报损查询"_s, StockSum(u"报损"_s), ledger),
        goods(u"报溢查询"_s, StockSum(u"报溢"_s), ledger),
        goods(u"赠送查询"_s, StockSum(u"赠送"_s), ledger),
        goods(u"获赠查询"_s, StockSum(u"获赠"_s), ledger),
        goods(u"拆装/生产查询"_s,
              Sum(u"入库数量 入库金额 出库数量 出库金额"_s, 4,
                  {u"     合计入库量："_s, u"     合计入库额："_s, u"     合计出库量："_s, u"     合计出库额："_s}),
              ledger),
        loan(u"借进查询"_s, u"借进"_s),
        loan(u"借进还出查询"_s, u"还出"_s),
        loan(u"借进转进货查询"_s, u"进货"_s),
        loan(u"借出查询"_s, u"借出"_s),
        loan(u"借出还回查询"_s, u"还回"_s),
        CommonTabOnly({.name = u"借转销售查询"_s, .asksCostRight = true, .totals = T::Summed,
                       .summed = LoanSum(u"销售"_s), .rowDrill = {}}),
        WithoutByClass({.name = u"借进商品查询"_s, .totals = T::Summed,
                        .summed = LoanSum(u"借进"_s), .actions = Buttons({u"排序(&V)"_s, u"明细帐(&D)"_s}),
                        .sort = M::BorrowedGoods, .ledger = R::Borrowed}),
        WithoutByClass({.name = u"借出商品查询"_s, .totals = T::Summed,
                        .summed = LoanSum(u"借出"_s), .actions = Buttons({u"排序(&V)"_s, u"明细帐(&D)"_s}),
                        .sort = M::BorrowedGoods, .ledger = R::Lent}),
        CustomTabOnly({.name = qkind::kGoodsPrices, .statusBar = false,
                       .actions = Buttons({u"修改价格(&E)"_s, u"统一价格(&A)"_s, u"统一打折(&D)"_s}),
                       .rowDrill = u"EditGoodsPrice"_s, .computedColumn = ComputedColumn::PriceMargin}),
        {.name = u"商品销售分布查询"_s, .customTab = false, .statusBar = false, .classTree = kGoodsTree,
         .computed = true, .rowDrill = {}},
        {.name = u"商品库存分布查询"_s, .customTab = false, .statusBar = false, .classTree = kGoodsTree,
         .computed = true, .totals = T::Summed, .summed = Sum(u"库存总量"_s, 0, {u"     总库存量："_s}), .rowDrill = {}},
        {.name = qkind::kStockMovement, .customTab = false, .classTree = kGoodsTree, .computed = true,
         .totals = T::Summed,
         .summed = Sum(u"上期库存余量 本期合计入库数量 本期合计出库数量 本期余量"_s, 4,
                       {u"     上期库存余量合计："_s, u"     本期入库数量合计："_s, u"     本期出库数量合计："_s,
                        u"     本期库存余量合计："_s}),
         .actions = ledger, .ledger = R::Stock, .detailsNamedWhole = true},
        CommonTabOnly({.name = u"平均可销天数查询"_s, .statusBar = false, .computed = true, .actions = sort,
                       .rowDrill = kSort, .sort = M::DaysOfSale}),
        CustomTabOnly({.name = qkind::kReceivables, .totals = T::Summed,
                       .summed = Sum(u"应收款 应付款"_s, 2, {u"     合计应收余额："_s, u"     合计应付余额："_s}),
                       .actions = {{{u"往来限额(&E)"_s}, {u"往来期限(&T)"_s}, {u"排序(&V)"_s}, {u"往来对帐(&D)"_s},
                                    {u"明细帐(&M)"_s}}, true, 76},
                       .sort = M::Receivables, .ledger = R::Receivables, .runsAtOnce = true}),
        CommonTabOnly({.name = qkind::kReceivableDocuments, .totals = T::Summed,
                       .summed = Sum(u"成交金额 收款金额 应收金额"_s, 3,
                                     {u"     成交金额合计："_s, u"     收款金额合计："_s, u"     应收金额合计："_s}),
                       .actions = {{{u"查看单据(&A)"_s, 99}, {u"明细帐(&M)"_s, 99}, {u"修改应收期限(&E)"_s, 99},
                                    {u"标记为已收款(&B)"_s, 99}, {u"生成收款单(&D)"_s, 99}}},
                       .rowDrill = kOpenDocument, .ledger = R::ReceivableDocument,
                       .presetsRunAtOnce = {u"查询当前应收单据"_s}, .computedColumn = ComputedColumn::OverdueDays,
                       .overdueChoice = true}),
        CustomTabOnly({.name = qkind::kPartners, .statusBar = false,
                       .actions = Buttons({u"排序(&V)"_s, u"详细资料(&S)"_s, u"短信群发(&F)"_s}),
                       .rowDrill = kOpenRecord, .sort = M::PartnerOrder,
                       .presetsRunAtOnce = {u"查询今天生日的客户"_s, u"查询今天需复查的客户"_s,
                                            u"查询需提醒的批发客户"_s, u"查询需提醒的供货商"_s},
                       .customBySale = true, .smsText = kGeneralSmsText, .editsRecords = true}),
        CommonTabOnly({.name = qkind::kCustomerStatistics, .asksCostRight = true, .computed = true,
                       .totals = T::SalesStatistics, .actions = sort, .rowDrill = kSort,
                       .sort = M::CustomerEarnings, .printedWhole = true, .personTable = u"customer"_s}),
        CommonTabOnly({.name = qkind::kCustomerCollections, .totals = T::Summed,
                       .summed = Sum(u"回款总数"_s, 0, {u"     客商回款合计："_s}), .actions = collections,
                       .sort = M::Collections, .ledger = R::CustomerCollections, .having = collected,
                       .collections = {dkind::kCustomerCollections,
                                       u"maincheck.sfmoney>0 and maincheck.agentid=employee.id and customer.id="_s}}),
        WithoutConditions({.name = qkind::kCustomerJobs, .totals = T::Summed, .summed = Sum(u"人数"_s, 2, people),
                           .actions = Buttons({u"图形表示(&T)"_s}), .rowDrill = u"ShowChart"_s,
                           .chart = {u"business"_s, u"客户职业统计图"_s}}),
        WithoutConditions({.name = qkind::kCustomerVisitReasons, .totals = T::Summed,
                           .summed = Sum(u"人数"_s, 2, people), .actions = Buttons({u"图形表示(&T)"_s}),
                           .rowDrill = u"ShowChart"_s, .chart = {u"whycome"_s, u"客户来店原因统计图"_s}}),
        CommonTabOnly({.name = qkind::kConsumerGroups, .statusBar = false,
                       .actions = Buttons({u"排序(&V)"_s, u"详细资料(&S)"_s}), .rowDrill = kOpenRecord,
                       .sort = M::PartnerOrder, .closesSubquery = true}),
        CommonTabOnly({.name = qkind::kFollowUps, .statusBar = false, .computed = true,
                       .actions = Buttons({u"详细资料(&D)"_s, u"短信群发(&F)"_s}), .rowDrill = kOpenRecord,
                       .runsAtOnce = true, .computedColumn = ComputedColumn::DaysUsed, .smsText = u"回访短信"_s,
                       .editsRecords = true}),
        CommonTabOnly({.name = qkind::kPoints, .totals = T::Summed,
                       .summed = Sum(u"积分变化"_s, 2, {u"     积分变化合计："_s}),
                       .actions = Buttons({u"查看单据(&S)"_s}), .rowDrill = kOpenDocument,
                       .presetLabels = customerPreset}),
        CommonTabOnly({.name = u"职员销售统计"_s, .asksCostRight = true, .computed = true,
                       .totals = T::SalesStatistics, .actions = sort, .rowDrill = kSort, .sort = M::StaffEarnings,
                       .printedWhole = true, .personTable = u"employee"_s}),
        CommonTabOnly({.name = qkind::kStaffCollections, .totals = T::Summed,
                       .summed = Sum(u"回款总数"_s, 0, {u"     职员回款合计："_s}), .actions = collections,
                       .sort = M::Collections, .ledger = R::StaffCollections, .having = collected,
                       .collections = {dkind::kStaffCollections,
                                       u"maincheck.sfmoney>0 and maincheck.customerid=customer.id and employee.id="_s}}),
        CommonTabOnly({.name = u"职员应收应付款统计"_s, .computed = true, .totals = T::Summed,
                       .summed = Sum(u"应收款 应付款"_s, 2, {u"     合计应收款："_s, u"     合计应付款："_s}),
                       .actions = sort, .rowDrill = kSort, .sort = M::StaffBalances}),
        CommonTabOnly({.name = qkind::kStaffPay, .totals = T::Summed,
                       .summed = Sum(u"应发工资 应扣工资 实发工资"_s, 3, paySums),
                       .actions = Buttons({u"工资详情(&D)"_s}), .rowDrill = kOpenRecord, .recordEntry = u"工资录入"_s}),
        CommonTabOnly({.name = u"部门工资查询"_s, .totals = T::Summed,
                       .summed = Sum(u"应发工资 应扣工资 实发工资"_s, 3, paySums), .rowDrill = {}}),
        CommonTabOnly({.name = qkind::kStaffCommission, .totals = T::Summed,
                       .summed = Sum(u"销售金额 提成"_s, 2, {u"     销售金额合计："_s, u"     提成合计："_s}),
                       .actions = PrintAndClose(), .rowDrill = {}, .radioColumn = kDocumentKindColumn,
                       .presetLabels = staffPreset, .computedColumn = ComputedColumn::Commission}),
        CommonTabOnly({.name = qkind::kEyeTests, .totals = T::Summed,
                       .summed = Sum(u"验光次数"_s, 0, {u"     验光次数合计："_s}), .actions = ledger,
                       .ledger = R::Staff, .presetLabels = staffPreset, .shownByFirstField = true}),
        CommonTabOnly({.name = qkind::kGlassesMade, .totals = T::Summed,
                       .summed = Sum(u"制镜数量"_s, 0, {u"     制镜数量合计："_s}), .actions = ledger,
                       .ledger = R::Staff, .presetLabels = staffPreset, .shownByFirstField = true}),
        CommonTabOnly({.name = qkind::kAttendance, .statusBar = false, .computed = true,
                       .actions = Buttons({u"签到明细(&D)"_s}), .ledger = R::SignIn,
                       .computedColumn = ComputedColumn::Attendance}),
        money(u"现金银行查询"_s, false),
        WithoutByClass({.name = u"现金银行回款统计"_s, .totals = T::Summed,
                        .summed = Sum(u"收款金额"_s, 0, {u"     合计收款金额："_s}), .actions = voucher,
                        .rowDrill = kOpenDocument}),
        money(u"费用支出查询"_s, true),
        WholeNamePrinted(money(u"其它收入查询"_s, true)),
        WholeNamePrinted(money(u"固定资产查询"_s, true)),
        CommonTabOnly({.name = u"经营情况查询"_s, .statusBar = false, .classTree = kSubjectTree, .computed = true,
                       .actions = monthly, .ledger = R::Subject}),
        CommonTabOnly({.name = u"资产负债表(树形表)查询"_s, .statusBar = false, .classTree = kSubjectTree,
                       .computed = true, .actions = monthly, .ledger = R::Subject, .ledgerKept = true}),
        WithoutConditions({.name = qkind::kBalanceSheet, .statusBar = false, .classTree = kSubjectTree,
                           .computed = true, .actions = {{{u"权益每月比较(&B)"_s, 110}}},
                           .rowDrill = u"CompareEquityByMonth"_s, .nullFiguresBlank = true}),
        WithoutByClass({.name = qkind::kBusinessHistory, .statusBar = false,
                        .actions = {{{u"查看凭证(&L)"_s}, {u"红字反冲(&F)"_s}, {u"修改单据(&E)"_s},
                                     {u"生成模板(&M)"_s}, {u"排序(&V)"_s}}, true, 76},
                        .rowDrill = kOpenDocument, .sort = M::DocumentOrder, .reversals = true}),
        WithoutByClass({.name = u"业务草稿查询"_s, .statusBar = false,
                        .actions = {{{u"修改(&E)"_s}, {u"删除(&D)"_s}, {u"全部审核(&A)"_s}}, true, 76},
                        .rowDrill = u"EditDraft"_s}),
        CommonTabOnly({.name = qkind::kFrameStock, .eyewear = true, .totals = T::FrameCrossTab,
                       .actions = eyewearBar, .rowDrill = {}}),
        Limited(eyewear(u"镜片库存查询"_s, u"     合计库存数量："_s), L::Store),
        Limited(eyewear(u"隐形眼镜库存查询"_s, u"     合计库存数量："_s), L::Store),
        KindRadios(eyewear(u"镜片销售查询"_s, u"     合计销售数量："_s, true), L::StoreAndSale),
        KindRadios(eyewear(u"隐形眼镜销售查询"_s, u"     合计销售数量："_s, true), L::StoreAndSale),
        KindRadios(eyewear(u"镜片进货查询"_s, u"     合计进货数量："_s), L::Store),
        KindRadios(eyewear(u"隐形眼镜进货查询"_s, u"     合计进货数量："_s), L::Store),
        CommonTabOnly({.name = qkind::kFittings, .totals = T::Summed,
                       .summed = Sum(u"实收金额"_s, 2, {u"     合计消费金额："_s}),
                       .actions = Buttons({u"查看单据(&S)"_s}), .rowDrill = kOpenDocument,
                       .radioColumn = kDocumentKindColumn, .presetLabels = customerPreset,
                       .title = u"购买记录查询"_s}),
    };
    // clang-format on
}

// The static is filled at the first call and lives until the program ends, so references into it
// stay valid. That first call must not come from the initializer of a static in another source
// file: the constants at the top of this one may not be set up by then.
const NamedRows<QueryKind> &Table()
{
    static const NamedRows<QueryKind> table(Kinds());
    return table;
}

} // namespace

const QList<QueryKind> &QueryKindTable()
{
    return Table().rows();
}

const QStringList &QueryKinds()
{
    // The lambda runs once; later callers share the list, which keeps the order of QueryKindTable.
    static const QStringList names = [] {
        QStringList list;
        for (const QueryKind &kind : QueryKindTable())
            list << kind.name;
        return list;
    }();
    return names;
}

// The result refers to the static table or to `none`, so a caller may hold on to it and needs no
// null check.
const QueryKind &QueryKindNamed(const QString &name)
{
    // Stands in for an unknown name: no name, no buttons, no tail, the rest at the defaults. Its
    // empty name tells it from a real row.
    static const QueryKind none{.name = {}, .actions = {.buttons = {}, .tail = false}};
    const QueryKind *kind = Table().find(name);
    return kind ? *kind : none;
}

// A tree other than goods or partner, such as the subject tree, gives an empty text, so a caller
// has to check before building SQL with it. The stock kind's `store.class` sits in `classGrouping`
// and is not given here.
QString QueryKind::classColumn() const
{
    if (classTree == kGoodsTree)
        return u"goods.class"_s;
    return classTree == kPartnerTree ? u"customer.class"_s : QString();
}

// True for goods, brand, customer, staff and store sales, the last three sharing
// PartySalesRanking. A new ranking has to be added here to count as sorted locally.
bool QueryKind::sortedLocally() const
{
    return sort == M::GoodsSalesRanking || sort == M::BrandSalesRanking || sort == M::PartySalesRanking;
}

// "现金银行查询" gives "现金银行" and "进货订单统计" gives "进货订单": the last two characters go whatever they are. A
// name of two characters or fewer becomes empty.
QString KindStem(const QString &kind)
{
    return kind.chopped(qMin<qsizetype>(2, kind.size()));
}

// The row's flag decides here, not the spelling. It is for names that cutting would damage:
// "进销存变动表" would shrink to "进销存变".
QString DetailStem(const QString &kind)
{
    return QueryKindNamed(kind).detailsNamedWhole ? kind : KindStem(kind);
}

// A kind with the custom tab alone, such as the receivables, is looked up under its custom name.
QString ConditionRowsName(const QString &kind)
{
    return QueryKindNamed(kind).commonTab ? kind : CustomRowsName(kind);
}

// "库存查询" gives "库存自定义查询". The ending is not checked, so "进货订单统计" gives "进货订单自定义查询".
QString CustomRowsName(const QString &kind)
{
    return KindStem(kind) + u"自定义查询"_s;
}

// "库存查询" gives "库存按类查询", while "进货订单统计" keeps its ending and gives "进货订单统计按类查询", unlike in
// CustomRowsName.
QString ByClassRowsName(const QString &kind)
{
    // A kind not named "…查询" (进销存变动表) keeps its whole name.
    return (kind.endsWith(u"查询"_s) ? KindStem(kind) : kind) + u"按类查询"_s;
}

} // namespace kalvo::client
