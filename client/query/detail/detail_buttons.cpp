#include "client/query/detail/detail_buttons.h"

#include "client/query/detail/detail_actions.h"
#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_print.h"
#include "client/query/detail/detail_view.h"
#include "client/query/detail_kinds.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

void CloseClick(DetailContext &, DetailView &view)
{
    view.CloseWindow();
}

const DetailAction kViewDocument{ViewDocumentClick, {u"TFwcheck"_s}};
const DetailAction kPartnerRecord{PartnerRecordClick, {u"TFwbaseinfo"_s}};
const DetailAction kLedger{LedgerClick, {u"TFqdetail"_s}};
const DetailAction kStoreLimits{SetStoreLimitsClick, {kDialogNeed + u"设置库存上下限"_s}};

QList<DetailButton> Ending()
{
    return {{u"显示设置(&X)"_s, 75, {ColumnSettingsClick, {u"TFset"_s}}},
            {u"打印(&P)"_s, 75, {PrintDetail, {}}},
            {u"退出(&C)"_s, 75, {CloseClick, {}}}};
}

struct ButtonSet {
    QStringList kinds;
    QList<DetailButton> first; // before the three every set ends with
};

const QList<ButtonSet> &ButtonSets()
{
    static const QList<ButtonSet> sets{
        {{u"进货明细查询"_s,         u"商品销售明细查询"_s,
          u"客户销售明细查询"_s,     u"职员销售明细查询"_s,
          u"仓库销售明细查询"_s,     u"同价调拨明细查询"_s,
          u"变价调拨明细查询"_s,     u"库存明细查询"_s,
          u"进销存变动表明细查询"_s, u"报损明细查询"_s,
          u"报溢明细查询"_s,         u"赠送明细查询"_s,
          u"获赠明细查询"_s,         u"商品调价明细查询"_s,
          u"借进商品明细查询"_s,     u"借出商品明细查询"_s,
          u"现金银行明细查询"_s,     u"应收明细查询"_s,
          u"应付明细查询"_s,         u"费用支出明细查询"_s,
          u"其它收入明细查询"_s,     u"固定资产明细查询"_s,
          u"职员回款明细查询"_s,     u"客户回款明细查询"_s,
          u"经营情况明细查询"_s,     u"资产负债表(树形表)明细查询"_s,
          u"销售成本明细查询"_s,     u"拆装/生产明细查询"_s,
          u"应收对帐查询"_s,         u"应付对帐查询"_s,
          u"职员验光次数明细查询"_s, u"职员制镜数量明细查询"_s,
          u"应收单据明细查询"_s},
         {{u"查看凭证(&S)"_s, 75, kViewDocument}}},
        {{u"进货渠道查询"_s}, {{u"详细资料(&S)"_s, 75, kPartnerRecord}}},
        {{u"职员签到明细查询"_s}, {}},
        {{u"商品销售每月比较查询"_s, u"现金银行每月比较查询"_s, u"费用支出每月比较查询"_s, u"其它收入每月比较查询"_s,
          u"固定资产每月比较查询"_s, u"经营情况每月比较查询"_s, u"资产负债表(树形表)每月比较查询"_s,
          u"资产负债表(平衡表)每月比较查询"_s, u"商品分布查询"_s},
         {{u"图形表示(&T)"_s, 75, {ChartClick, {u"TFchart"_s}}}}},
        {{u"商品销售单品分析查询"_s}, {}},
        {{u"盘盈盘亏"_s}, {{u"自动盘盈盘亏(&V)"_s, 97, {AutoStocktakeClick, {}}}}},
        {{u"单仓库上下限设置"_s},
         {{u"设置为合计值(&H)"_s, 110, {SetTotalLimitsClick, {}}}, {u"设置库存上下限(&S)"_s, 110, kStoreLimits}}},
        {{u"职员回款详情"_s, u"客户回款详情"_s},
         {{u"排序(&P)"_s, 75, {SortClick, {kDialogNeed + u"职员客户回款详情"_s}}}, {u"明细帐(&D)"_s, 75, kLedger}}},
    };
    return sets;
}

} // namespace

QList<DetailButton> DetailButtons(const QString &kind)
{
    QList<DetailButton> buttons;
    for (const ButtonSet &set : ButtonSets())
        if (set.kinds.contains(kind))
            buttons << set.first << Ending();
    return buttons;
}

std::optional<DetailAction> DetailRowAction(const QString &kind)
{
    if (kind == dkind::kStaffCollections || kind == dkind::kCustomerCollections)
        return kLedger;
    if (kind == dkind::kAttendanceDetail || kind == dkind::kGoodsByStore)
        return std::nullopt;
    if (kind == dkind::kStoreLimits)
        return kStoreLimits;
    if (kind == dkind::kPurchaseChannels)
        return kPartnerRecord;
    return kViewDocument;
}

} // namespace kalvo::client
