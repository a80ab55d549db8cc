#include "client/query/query_kinds.h"
#include "common/split_text.h"

#include <QSet>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QSet<QString> &CustomOnlyKinds()
{
    static const QSet<QString> kinds = WordSet(u"应收应付查询 商品价格查询 往来客商查询"_s);
    return kinds;
}

} // namespace

const QStringList &QueryKinds()
{
    static const QStringList kinds =
        u"进货查询 进货订单统计 进货流水帐查询 商品销售查询 客户销售查询 职员销售查询 仓库销售查询 品牌销售查询 "
        "销售成本查询 销售订单统计 销售流水帐查询 销售日报查询 销售月报查询 库存查询 库存盘点 库存上限报警 "
        "库存下限报警 全部仓库上下限设置 商品调价查询 同价调拨查询 变价调拨查询 报损查询 报溢查询 赠送查询 "
        "获赠查询 拆装/生产查询 借进查询 借进还出查询 借进转进货查询 借出查询 借出还回查询 借转销售查询 "
        "借进商品查询 借出商品查询 商品价格查询 商品销售分布查询 商品库存分布查询 进销存变动表 平均可销天数查询 "
        "应收应付查询 应收单据查询 往来客商查询 客户销售统计 客户回款统计 客户职业统计 客户来店原因统计 "
        "消费群查询 回访客户查询 积分变化查询 职员销售统计 职员回款统计 职员应收应付款统计 职员工资查询 "
        "部门工资查询 职员提成查询 职员验光次数查询 职员制镜数量查询 迟到早退查询 现金银行查询 现金银行回款统计 "
        "费用支出查询 其它收入查询 固定资产查询 经营情况查询 资产负债表(树形表)查询 资产负债表(平衡表)查询 "
        "经营历程查询 业务草稿查询 镜架库存查询 镜片库存查询 隐形眼镜库存查询 镜片销售查询 隐形眼镜销售查询 "
        "镜片进货查询 隐形眼镜进货查询 配镜记录查询"_s.split(u' ');
    return kinds;
}

QueryKindRules RulesOfKind(const QString &kind)
{
    static const QSet<QString> noCustomNoByClass = WordSet(
        u"镜架库存查询 镜片库存查询 隐形眼镜库存查询 镜片销售查询 隐形眼镜销售查询 镜片进货查询 隐形眼镜进货查询 "
        "品牌销售查询 职员提成查询 配镜记录查询 职员验光次数查询 职员制镜数量查询 积分变化查询 销售日报查询 "
        "销售月报查询 应收单据查询 迟到早退查询 回访客户查询 经营情况查询 资产负债表(树形表)查询 全部仓库上下限设置 "
        "库存上限报警 库存下限报警 库存盘点 消费群查询 平均可销天数查询 销售流水帐查询 进货流水帐查询 职员工资查询 "
        "部门工资查询 职员销售统计 职员应收应付款统计 客户销售统计 职员回款统计 客户回款统计 借进查询 借进还出查询 "
        "借进转进货查询 借出查询 借出还回查询 借转销售查询"_s);
    static const QSet<QString> noCustom = WordSet(u"商品销售分布查询 商品库存分布查询 进销存变动表"_s);
    static const QSet<QString> noByClass =
        WordSet(u"借进商品查询 借出商品查询 职员销售查询 仓库销售查询 销售成本查询 现金银行回款统计 进货订单统计 "
                "销售订单统计 经营历程查询 业务草稿查询"_s);
    static const QSet<QString> noConditions = WordSet(
        u"现金银行查询 费用支出查询 其它收入查询 固定资产查询 资产负债表(平衡表)查询 客户职业统计 客户来店原因统计"_s);
    static const QSet<QString> noStatusBar = WordSet(
        u"迟到早退查询 回访客户查询 资产负债表(平衡表)查询 商品销售分布查询 商品库存分布查询 商品价格查询 "
        "进货订单统计 销售订单统计 经营历程查询 业务草稿查询 经营情况查询 资产负债表(树形表)查询 全部仓库上下限设置 "
        "库存上限报警 库存下限报警 库存盘点 消费群查询 平均可销天数查询 往来客商查询"_s);
    static const QSet<QString> goodsTree = WordSet(
        u"进货查询 商品销售查询 库存查询 同价调拨查询 变价调拨查询 报损查询 报溢查询 赠送查询 获赠查询 借进查询 "
        "借进还出查询 借进转进货查询 借出查询 借出还回查询 商品调价查询 商品销售分布查询 进销存变动表 "
        "商品库存分布查询 拆装/生产查询"_s);
    static const QSet<QString> subjectTree = WordSet(u"经营情况查询 资产负债表(树形表)查询 资产负债表(平衡表)查询"_s);
    static const QSet<QString> costRight =
        WordSet(u"库存查询 销售成本查询 客户销售统计 职员销售统计 变价调拨查询 销售日报查询 销售月报查询"_s);

    QueryKindRules rules;
    if (noCustomNoByClass.contains(kind)) {
        rules.customTab = false;
        rules.commonByClass = false;
    }
    if (noCustom.contains(kind))
        rules.customTab = false;
    if (noByClass.contains(kind))
        rules.commonByClass = rules.customByClass = false;
    if (CustomOnlyKinds().contains(kind)) {
        rules.commonTab = false;
        rules.customByClass = false;
    }
    if (noConditions.contains(kind))
        rules.conditionArea = false;
    rules.statusBar = !noStatusBar.contains(kind);
    rules.asksCostRight = costRight.contains(kind) || kind.contains(u"销售查询"_s);
    if (goodsTree.contains(kind))
        rules.classTree = u"商品类别"_s;
    else if (kind == u"客户销售查询"_s)
        rules.classTree = u"客商类别"_s;
    else if (subjectTree.contains(kind))
        rules.classTree = u"科目类别"_s;
    return rules;
}

bool IsComputedKind(const QString &kind)
{
    static const QSet<QString> kinds = WordSet(
        u"商品销售分布查询 平均可销天数查询 商品库存分布查询 进销存变动表 回访客户查询 客户销售统计 职员销售统计 "
        "职员应收应付款统计 迟到早退查询 经营情况查询 资产负债表(树形表)查询 资产负债表(平衡表)查询"_s);
    return kinds.contains(kind);
}

bool IsEyewearKind(const QString &kind)
{
    static const QSet<QString> kinds = WordSet(
        u"镜架库存查询 镜片库存查询 隐形眼镜库存查询 镜片销售查询 隐形眼镜销售查询 镜片进货查询 隐形眼镜进货查询"_s);
    return kinds.contains(kind);
}

QString KindStem(const QString &kind)
{
    return kind.chopped(qMin<qsizetype>(2, kind.size()));
}

QString ConditionRowsName(const QString &kind)
{
    return CustomOnlyKinds().contains(kind) ? CustomRowsName(kind) : kind;
}

QString CustomRowsName(const QString &kind)
{
    return KindStem(kind) + u"自定义查询"_s;
}

QString ByClassRowsName(const QString &kind)
{
    // A kind not named "…查询" (进销存变动表) keeps its whole name.
    return (kind.endsWith(u"查询"_s) ? KindStem(kind) : kind) + u"按类查询"_s;
}

} // namespace kalvo::client
