/*
 * Maps a query kind to the name of the operation its row drill runs, by one search through a fixed
 * table with the ledger detail as the fallback.
 */
#include "client/query/row_drill.h"

#include <QList>
#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

struct Drill {
    QString kinds;     // separated by spaces
    QString operation; // empty: nothing
};

// Searched from the top; every kind stands in one row.
const QList<Drill> &Drills()
{
    static const QList<Drill> drills = {
        {u"镜架库存查询 镜片库存查询 隐形眼镜库存查询 镜片销售查询 隐形眼镜销售查询 镜片进货查询 隐形眼镜进货查询 "
         "品牌销售查询 职员提成查询 销售日报查询 销售月报查询"_s,
         {}},
        {u"配镜记录查询 积分变化查询 应收单据查询 现金银行回款统计"_s, u"OpenRowDocument"_s},
        {u"回访客户查询"_s, u"OpenRowRecord"_s},
        {u"业务草稿查询"_s, u"EditDraft"_s},
        {u"职员应收应付款统计 进货订单统计 销售订单统计 职员销售统计 客户销售统计"_s, u"SortResult"_s},
        {u"客户职业统计 客户来店原因统计"_s, u"ShowChart"_s},
        {u"全部仓库上下限设置"_s, u"SetGoodsLimits"_s},
        {u"库存上限报警 库存下限报警"_s, u"ShowGoodsByStore"_s},
        {u"平均可销天数查询"_s, u"SortResult"_s},
        {u"库存盘点"_s, u"EnterCountedQuantity"_s},
        {u"资产负债表(平衡表)查询"_s, u"CompareEquityByMonth"_s},
        {u"商品价格查询"_s, u"EditGoodsPrice"_s},
        {u"经营历程查询 销售流水帐查询 进货流水帐查询"_s, u"OpenRowDocument"_s},
        {u"往来客商查询 消费群查询 职员工资查询"_s, u"OpenRowRecord"_s},
        {u"部门工资查询 商品销售分布查询 借进查询 借进还出查询 借进转进货查询 借出查询 借出还回查询 借转销售查询 "
         "商品库存分布查询"_s,
         {}},
    };
    return drills;
}

} // namespace

QString RowDrillOperation(const QString &kind)
{
    // The list is split so that only a whole name matches: "库存盘点" finds its own row, while "库存"
    // finds none. A name containing a space could never match.
    for (const Drill &drill : Drills())
        if (drill.kinds.split(u' ').contains(kind))
            return drill.operation;
    // Reached only by kinds in no row, an empty kind included; a listed kind without an operation
    // has already returned an empty string.
    return u"ShowLedgerDetail"_s;
}

} // namespace kalvo::client
