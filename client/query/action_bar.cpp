#include "client/query/action_bar.h"

#include <QHash>
#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

constexpr int kButtonWidth = 77;

struct Button {
    QString caption;
    int width = 0;           // 0: the set's width
    bool commonOnly = false; // left out in by-class mode
};

Button CommonOnly(const QString &caption)
{
    return {caption, 0, true};
}

struct ButtonSet {
    QString kinds; // separated by spaces
    QList<Button> buttons;
    bool tail = true; // followed by "显示设置(&X)", "打印(&P)", "退出(&C)"
    int width = kButtonWidth;
};

const QList<ButtonSet> &ButtonSets()
{
    static const QList<ButtonSet> sets = {
        {u"镜架库存查询 镜片库存查询 隐形眼镜库存查询 镜片销售查询 隐形眼镜销售查询 镜片进货查询 隐形眼镜进货查询 "
         "职员提成查询 销售月报查询"_s,
         {{u"打印(&P)"_s}, {u"退出(&C)"_s}},
         false},
        {u"配镜记录查询 积分变化查询"_s, {{u"查看单据(&S)"_s}}},
        {u"应收单据查询"_s,
         {{u"查看单据(&A)"_s, 99},
          {u"明细帐(&M)"_s, 99},
          {u"修改应收期限(&E)"_s, 99},
          {u"标记为已收款(&B)"_s, 99},
          {u"生成收款单(&D)"_s, 99}}},
        {u"同价调拨查询 变价调拨查询 报损查询 报溢查询 赠送查询 获赠查询 商品调价查询 进销存变动表 拆装/生产查询 "
         "职员验光次数查询 职员制镜数量查询"_s,
         {{u"明细帐(&D)"_s}}},
        {u"回访客户查询"_s, {{u"详细资料(&D)"_s}, {u"短信群发(&F)"_s}}},
        {u"迟到早退查询"_s, {{u"签到明细(&D)"_s}}},
        {u"职员工资查询"_s, {{u"工资详情(&D)"_s}}},
        {u"部门工资查询 销售日报查询 借进查询 借进还出查询 借进转进货查询 借出查询 借出还回查询 借转销售查询 "
         "商品销售分布查询 商品库存分布查询"_s,
         {}},
        {u"平均可销天数查询 进货订单统计 销售订单统计 职员销售统计 职员应收应付款统计 客户销售统计 品牌销售查询"_s,
         {{u"排序(&V)"_s}}},
        {u"客户职业统计 客户来店原因统计"_s, {{u"图形表示(&T)"_s}}},
        {u"进货查询"_s, {{u"明细帐(&D)"_s}, {u"进货渠道(&F)"_s}}},
        {u"商品价格查询"_s, {{u"修改价格(&E)"_s}, {u"统一价格(&A)"_s}, {u"统一打折(&D)"_s}}},
        {u"经营历程查询"_s,
         {{u"查看凭证(&L)"_s}, {u"红字反冲(&F)"_s}, {u"修改单据(&E)"_s}, {u"生成模板(&M)"_s}, {u"排序(&V)"_s}},
         true,
         76},
        {u"业务草稿查询"_s, {{u"修改(&E)"_s}, {u"删除(&D)"_s}, {u"全部审核(&A)"_s}}, true, 76},
        {u"借进商品查询 借出商品查询"_s, {{u"排序(&V)"_s}, {u"明细帐(&D)"_s}}},
        {u"库存盘点"_s,
         {{u"实际数量(&N)"_s}, {u"盘盈盘亏(&K)"_s}, {u"清空盘点数据(&E)"_s, 110}, {u"使用条码盘点(&M)"_s, 110}}},
        {u"库存查询"_s, {CommonOnly(u"价格方式(&J)"_s), {u"商品分布(&F)"_s}, {u"明细帐(&D)"_s}}},
        {u"库存上限报警"_s, {{u"商品分布(&F)"_s}}},
        {u"库存下限报警"_s, {{u"生成进货单(&M)"_s, 87}, {u"生成调拨单(&D)"_s, 87}, {u"商品分布(&F)"_s}}},
        {u"全部仓库上下限设置"_s,
         {{u"每个仓库上下限(&M)"_s, 125},
          {u"仓库合计上下限(&D)"_s, 125},
          {u"批量仓库合计上下限(&A)"_s, 135},
          {u"批量单个仓库上下限(&W)"_s, 135}}},
        {u"客户销售查询 职员销售查询 仓库销售查询"_s, {{u"明细帐(&D)"_s}, CommonOnly(u"排序(&V)"_s)}},
        {u"现金银行回款统计 销售流水帐查询 进货流水帐查询"_s, {{u"查看凭证(&L)"_s}}},
        {u"销售成本查询"_s, {{u"查看凭证(&L)"_s}, {u"明细帐(&D)"_s}}},
        {u"商品销售查询"_s,
         {CommonOnly(u"排序(&V)"_s), {u"每月比较(&B)"_s}, CommonOnly(u"单品分析(&F)"_s), {u"明细帐(&D)"_s}}},
        {u"现金银行查询 经营情况查询 费用支出查询 其它收入查询 固定资产查询 资产负债表(树形表)查询"_s,
         {{u"每月比较(&B)"_s}, {u"明细帐(&D)"_s}}},
        {u"应收应付查询"_s,
         {{u"往来限额(&E)"_s}, {u"往来期限(&T)"_s}, {u"排序(&V)"_s}, {u"往来对帐(&D)"_s}, {u"明细帐(&M)"_s}},
         true,
         76},
        {u"资产负债表(平衡表)查询"_s, {{u"权益每月比较(&B)"_s, 110}}},
        {u"职员回款统计 客户回款统计"_s, {{u"回款详情(&X)"_s}, {u"排序(&V)"_s}, {u"明细帐(&D)"_s}}},
        {u"往来客商查询"_s, {{u"排序(&V)"_s}, {u"详细资料(&S)"_s}, {u"短信群发(&F)"_s}}},
        {u"消费群查询"_s, {{u"排序(&V)"_s}, {u"详细资料(&S)"_s}}},
    };
    return sets;
}

// The operation behind each caption; a click never depends on the caption otherwise.
const QHash<QString, QString> &OperationsOfCaptions()
{
    static const QHash<QString, QString> operations = [] {
        const QList<std::pair<QString, QString>> table = {
            {u"PrintResult"_s, u"打印(&P)"_s},
            {u"CloseQuery"_s, u"退出(&C)"_s},
            {u"ChooseResultColumns"_s, u"显示设置(&X)"_s},
            {u"SortResult"_s, u"排序(&V)"_s},
            {u"ChoosePriceBasis"_s, u"价格方式(&J)"_s},
            {u"ShowLedgerDetail"_s, u"明细帐(&D) 明细帐(&M) 签到明细(&D) 盘盈盘亏(&K)"_s},
            {u"OpenRowDocument"_s, u"查看单据(&S) 查看单据(&A) 查看凭证(&L)"_s},
            {u"OpenRowRecord"_s, u"详细资料(&D) 详细资料(&S) 工资详情(&D)"_s},
            {u"SendBulkSms"_s, u"短信群发(&F)"_s},
            {u"ShowChart"_s, u"图形表示(&T)"_s},
            {u"ShowPurchaseChannels"_s, u"进货渠道(&F)"_s},
            {u"EditGoodsPrice"_s, u"修改价格(&E)"_s},
            {u"SetUniformPrices"_s, u"统一价格(&A)"_s},
            {u"DiscountGoodsPrices"_s, u"统一打折(&D)"_s},
            {u"ReverseDocument"_s, u"红字反冲(&F)"_s},
            {u"EditDocumentHeader"_s, u"修改单据(&E)"_s},
            {u"MakeTemplate"_s, u"生成模板(&M)"_s},
            {u"EditDraft"_s, u"修改(&E)"_s},
            {u"DeleteDraft"_s, u"删除(&D)"_s},
            {u"AuditAllDrafts"_s, u"全部审核(&A)"_s},
            {u"EnterCountedQuantity"_s, u"实际数量(&N)"_s},
            {u"ClearStocktake"_s, u"清空盘点数据(&E)"_s},
            {u"BarcodeStocktake"_s, u"使用条码盘点(&M)"_s},
            {u"ShowGoodsByStore"_s, u"商品分布(&F)"_s},
            {u"MakePurchaseOrders"_s, u"生成进货单(&M)"_s},
            {u"MakeTransfers"_s, u"生成调拨单(&D)"_s},
            {u"SetStoreLimits"_s, u"每个仓库上下限(&M)"_s},
            {u"SetGoodsLimits"_s, u"仓库合计上下限(&D)"_s},
            {u"BulkSetGoodsLimits"_s, u"批量仓库合计上下限(&A)"_s},
            {u"BulkSetStoreLimits"_s, u"批量单个仓库上下限(&W)"_s},
            {u"CompareByMonth"_s, u"每月比较(&B)"_s},
            {u"AnalyseSingleGoods"_s, u"单品分析(&F)"_s},
            {u"SetCreditLimits"_s, u"往来限额(&E)"_s},
            {u"SetAccountTerms"_s, u"往来期限(&T)"_s},
            {u"ShowAccountStatement"_s, u"往来对帐(&D)"_s},
            {u"CompareEquityByMonth"_s, u"权益每月比较(&B)"_s},
            {u"ShowCollectionDetail"_s, u"回款详情(&X)"_s},
            {u"SetDueDate"_s, u"修改应收期限(&E)"_s},
            {u"MarkReceived"_s, u"标记为已收款(&B)"_s},
            {u"MakeReceipt"_s, u"生成收款单(&D)"_s},
        };
        QHash<QString, QString> byCaption;
        for (const auto &[operation, captions] : table)
            for (const QString &caption : captions.split(u' '))
                byCaption.insert(caption, operation);
        return byCaption;
    }();
    return operations;
}

const ButtonSet *SetOfKind(const QString &kind)
{
    for (const ButtonSet &set : ButtonSets())
        if (set.kinds.split(u' ').contains(kind))
            return &set;
    return nullptr;
}

QList<Button> ButtonsOf(const ButtonSet &set, const QString &modeWord)
{
    QList<Button> buttons;
    for (const Button &button : set.buttons)
        if (!button.commonOnly || modeWord != kByClassModeWord)
            buttons << button;
    if (set.tail)
        buttons << Button{u"显示设置(&X)"_s} << Button{u"打印(&P)"_s} << Button{u"退出(&C)"_s};
    return buttons;
}

} // namespace

QList<ActionButton> ActionBarButtons(const QString &kind, int top, int firstLeft, const QString &modeWord)
{
    const ButtonSet *set = SetOfKind(kind);
    if (!set)
        return {};
    QList<ActionButton> bar;
    int left = firstLeft;
    for (const Button &button : ButtonsOf(*set, modeWord)) {
        const int width = button.width ? button.width : set->width;
        bar << ActionButton{button.caption, OperationsOfCaptions().value(button.caption), left, top, width};
        left += width;
    }
    return bar;
}

} // namespace kalvo::client
