/*
 * Turns the actions of a query kind into a row of placed buttons, each with its caption, operation
 * name, position and width. ActionBarButtons fetches the kind's bar, ButtonsOf selects the buttons
 * for the mode word and adds the common tail, and the caption table supplies the operation.
 * Nothing here runs an operation; the caller gets only its name.
 */
#include "client/query/action_bar.h"

#include "client/query/query_kinds.h"

#include <QHash>
#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The operation behind each caption; a click never depends on the caption otherwise.
const QHash<QString, QString> &OperationsOfCaptions()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QHash<QString, QString> operations = [] {
        // Captions of one operation are separated by a single space, so a caption cannot contain
        // one. The accelerator is part of the key: 详细资料(&D) and 详细资料(&S) both have to be listed.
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
        // Turns the table round: the four captions of ShowLedgerDetail become four keys with the
        // same value. A caption entered under two operations would keep the later one.
        QHash<QString, QString> byCaption;
        for (const auto &[operation, captions] : table)
            for (const QString &caption : captions.split(u' '))
                byCaption.insert(caption, operation);
        return byCaption;
    }();
    return operations;
}

// Buttons marked `commonOnly` drop out in the by-class mode. The tail is added after that choice,
// so it appears in every mode if the bar has one.
QList<BarButton> ButtonsOf(const ActionBar &bar, const QString &modeWord)
{
    QList<BarButton> buttons;
    for (const BarButton &button : bar.buttons)
        if (!button.commonOnly || modeWord != kByClassModeWord)
            buttons << button;
    if (bar.tail)
        buttons << BarButton{u"显示设置(&X)"_s} << BarButton{u"打印(&P)"_s} << BarButton{u"退出(&C)"_s};
    return buttons;
}

} // namespace

// Places the buttons from left to right without gaps. A caption that the table lacks still gets
// its button, but with an empty operation, so a new caption must be entered there too.
QList<ActionButton> ActionBarButtons(const QString &kind, int top, int firstLeft, const QString &modeWord)
{
    const ActionBar &actions = QueryKindNamed(kind).actions;
    QList<ActionButton> bar;
    int left = firstLeft;
    for (const BarButton &button : ButtonsOf(actions, modeWord)) {
        // A button width of 0 means the bar's own width. With `firstLeft` 10, a bar width of 80
        // and a second button 100 wide, the first three buttons start at 10, 90 and 190.
        const int width = button.width ? button.width : actions.width;
        bar << ActionButton{button.caption, OperationsOfCaptions().value(button.caption), left, top, width};
        left += width;
    }
    return bar;
}

} // namespace kalvo::client
