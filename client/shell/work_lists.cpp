/*
 * Holds the fixed tables behind the work chooser. Four builders each return one notebook page by
 * value, and WorkPages() gathers them once into a list that callers share by reference.
 * WorkPageOf() turns a work mode into an index of that list, so the list order, the enum and the
 * mode table have to agree. QueryItem() stands apart from the pages and translates the few query
 * names that do not serve as menu captions themselves.
 */
#include "client/shell/work_lists.h"

#include <QHash>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Each name here is also the name of a kind in DocumentKinds(); the order kinds are the ones left
// out. A name changed on one side only would no longer be found by KindNamed(), which compares the
// whole text.
WorkPage DocumentsPage()
{
    return {
        u"wcheck"_s,
        u"单据名称"_s,
        {{u"StringGrid1"_s,
          u"物流单据"_s,
          {u"零售单"_s, u"批发单"_s, u"销售退货单"_s, u"进货单"_s, u"进货退货单"_s, u"拆装/生产单"_s, u"同价调拨单"_s,
           u"变价调拨单"_s, u"报损单"_s, u"报溢单"_s, u"商品调价单"_s, u"获赠单"_s, u"赠送单"_s}},
         {u"StringGrid2"_s,
          u"钱流单据"_s,
          {u"现金费用单"_s, u"一般费用单"_s, u"其它收入单"_s, u"提现/存现/转帐单"_s, u"收款单"_s, u"付款单"_s,
           u"固定资产购置单"_s, u"固定资产变卖单"_s, u"固定资产折旧单"_s, u"待摊费用发生单"_s, u"待摊费用摊销单"_s}},
         {u"StringGrid3"_s,
          u"借出借进单据"_s,
          {u"借出单"_s, u"借出还回单"_s, u"借转销售单"_s, u"借进单"_s, u"借进还出单"_s, u"借进转进货单"_s}},
         {u"StringGrid4"_s,
          u"调帐单据"_s,
          {u"应收款减少单"_s, u"应收款增加单"_s, u"应付款减少单"_s, u"应付款增加单"_s, u"资金减少单"_s, u"资金增加单"_s,
           u"收入转期初单"_s, u"费用转期初单"_s}},
         {u"StringGrid5"_s, u"会计凭证"_s, {u"会计凭证"_s}}}};
}

// Four names under "财务分析" are the keys of QueryItem(); rename one here and it has to be renamed
// there too, or the lookup falls back to the caption.
WorkPage QueriesPage()
{
    return {u"read"_s,
            u"查询名称"_s,
            {{u"StringGrid7"_s, u"进货分析"_s, {u"进货查询"_s, u"进货流水帐"_s}},
             {u"StringGrid8"_s,
              u"销售分析"_s,
              {u"销售日报查询"_s, u"销售月报查询"_s, u"品牌销售查询"_s, u"商品销售查询"_s, u"职员销售查询"_s,
               u"客户销售查询"_s, u"仓库销售查询"_s, u"销售流水帐"_s, u"销售成本查询"_s, u"商品销售分布查询"_s,
               u"商品平均可销天数查询"_s}},
             {u"StringGrid9"_s,
              u"库存分析"_s,
              {u"库存查询"_s, u"库存盘点"_s, u"库存上限报警"_s, u"库存下限报警"_s, u"库存上下限设置"_s}},
             {u"StringGrid10"_s,
              u"借出借进查询"_s,
              {u"借进商品查询"_s, u"借出商品查询"_s, u"借进查询"_s, u"借进还出查询"_s, u"借进转进货查询"_s,
               u"借出查询"_s, u"借出还回查询"_s, u"借转销售查询"_s}},
             {u"StringGrid11"_s,
              u"往来分析"_s,
              {u"应收应付"_s, u"应收单据查询"_s, u"购买记录查询"_s, u"积分变化查询"_s, u"过生日的客户"_s,
               u"回访客户查询"_s, u"需提醒的批发客户"_s, u"客商查询"_s, u"消费群查询"_s, u"客户职业统计"_s,
               u"客户来店原因统计"_s, u"往来客商销售统计"_s, u"往来客商回款统计"_s}},
             {u"StringGrid12"_s,
              u"职员业绩分析"_s,
              {u"职员销售统计"_s, u"职员回款统计"_s, u"职员提成查询"_s, u"职员应收应付款统计"_s}},
             {u"StringGrid19"_s,
              u"财务分析"_s,
              {u"现金银行查询"_s, u"费用支出查询"_s, u"其它收入查询"_s, u"固定资产查询"_s, u"现金银行回款统计"_s}},
             {u"StringGrid20"_s,
              u"其它查询"_s,
              {u"报损查询"_s, u"报溢查询"_s, u"获赠查询"_s, u"赠送查询"_s, u"同价调拨查询"_s, u"变价调拨查询"_s,
               u"商品调价查询"_s, u"拆装/生产查询"_s}},
             {u"StringGrid21"_s,
              u"综合分析"_s,
              {u"商品库存分布表"_s, u"商品进销存变动表"_s, u"经营情况表（损益表）"_s, u"资产负债表（平衡表）"_s,
               u"资产负债表（树形表）"_s}}}};
}

// The empty second value leaves the page without a caption row. Grid numbers do not follow page
// order (18 here, 13 on the next page), so a list's place cannot be worked out from its name.
WorkPage BaseInfoPage()
{
    return {
        u"wbaseinfo"_s,
        {},
        {{u"StringGrid18"_s,
          u"基本信息"_s,
          {u"零售客户信息"_s, u"批发客户信息"_s, u"供货商信息"_s, u"类别信息"_s, u"服务项目信息"_s, u"全部商品信息"_s,
           u"分店仓库"_s, u"职员信息"_s, u"银行帐户"_s, u"费用类型"_s, u"其它收入"_s, u"固定资产"_s, u"会计科目"_s}}}};
}

WorkPage OpeningPage()
{
    return {u"qcinfo"_s,
            {},
            {{u"StringGrid13"_s,
              u"期初建帐"_s,
              {u"期初库存商品"_s, u"期初应收应付"_s, u"期初现金银行"_s, u"期初固定资产"_s, u"期初待摊费用"_s,
               u"期初借出商品"_s, u"期初借进商品"_s, u"期初客户消费金额消费积分"_s}}}};
}

} // namespace

const QList<WorkPage> &WorkPages()
{
    // Built at the first call and kept until the program ends, so references into it stay valid.
    // The order must be that of WorkPageIndex: "业务查询" gives kQueriesPage, which is 1, and entry 1
    // has to be QueriesPage().
    static const QList<WorkPage> pages = {DocumentsPage(), QueriesPage(), BaseInfoPage(), OpeningPage()};
    return pages;
}

int WorkPageOf(const QString &workMode)
{
    // Entering and picking documents are two modes over the same page, hence two keys with one
    // value.
    static const QHash<QString, int> pages = {
        {u"业务录入"_s, kDocumentsPage},    {u"业务选择"_s, kDocumentsPage}, {u"业务查询"_s, kQueriesPage},
        {u"基本信息录入"_s, kBaseInfoPage}, {u"期初建帐"_s, kOpeningPage},
    };
    // The mode has to match a key exactly. The -1 is no valid index, so test for it before using
    // the result on WorkPages().
    return pages.value(workMode, -1);
}

QString QueryItem(const QString &name)
{
    static const QHash<QString, QString> items = {
        {u"现金银行查询"_s, u"N47"_s},
        {u"其它收入查询"_s, u"N52"_s},
        {u"费用支出查询"_s, u"N51"_s},
        {u"固定资产查询"_s, u"N53"_s},
    };
    // A name without an entry yields an empty string, which tells the caller to go by the caption.
    return items.value(name);
}

} // namespace kalvo::client
