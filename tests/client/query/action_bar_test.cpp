/*
 * Checks the action bar of the query window as plain data, without building a widget: which
 * buttons a query kind gets in common and by-class mode, where each one stands and which operation
 * it calls. BarOf asks ActionBarButtons for a bar and PlacedButtons cuts it down to caption, left
 * and width, so a whole bar is compared with one table row. Two sweeps over QueryKinds() then tie
 * the operations of the buttons and the row drills to the names that IsQueryOperationName accepts,
 * so a misspelt operation name fails here.
 */
#include "client/query/action_bar.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operation_names.h"

#include <gtest/gtest.h>

namespace action_bar_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// One expected bar. The same kind may appear twice, once per mode, because the two modes hold
// different sets.
struct BarCase {
    QString kind;
    bool byClass;
    // Caption, left and width of each button, in order.
    QList<std::tuple<QString, int, int>> buttons;
};

// Leaves out top and operation, which ButtonsCallTheirOperationsAtTheGivenTop compares instead.
QList<std::tuple<QString, int, int>> PlacedButtons(const QList<ActionButton> &bar)
{
    QList<std::tuple<QString, int, int>> placed;
    for (const ActionButton &button : bar)
        placed << std::tuple(button.caption, button.left, button.width);
    return placed;
}

// The modes differ in the first left and the mode word: by-class bars start at 155 and common ones
// at 5, and the common mode passes an empty word.
QList<ActionButton> BarOf(const QString &kind, bool byClass)
{
    return byClass ? ActionBarButtons(kind, kActionBarTop, kByClassFirstLeft, kByClassModeWord)
                   : ActionBarButtons(kind, kActionBarTop, kCommonFirstLeft, {});
}

// Each left is the previous left plus the previous width, so one changed width moves all later
// buttons. In 库存盘点 the two 110 wide buttons at 159 and 269 push 显示设置 to 379.
TEST(ActionBar, SetsOfKindsPlacedWithoutGaps)
{
    // A by-class set is not just the common set moved right: 库存查询 loses 价格方式 there, and 商品销售查询
    // loses both 排序 and 单品分析. The last two rows use 进货查寻, which differs from 进货查询 in one character
    // and gets no buttons in either mode.
    const QList<BarCase> cases = {
        {u"库存查询"_s,
         false,
         {{u"价格方式(&J)"_s, 5, 77},
          {u"商品分布(&F)"_s, 82, 77},
          {u"明细帐(&D)"_s, 159, 77},
          {u"显示设置(&X)"_s, 236, 77},
          {u"打印(&P)"_s, 313, 77},
          {u"退出(&C)"_s, 390, 77}}},
        {u"库存查询"_s,
         true,
         {{u"商品分布(&F)"_s, 155, 77},
          {u"明细帐(&D)"_s, 232, 77},
          {u"显示设置(&X)"_s, 309, 77},
          {u"打印(&P)"_s, 386, 77},
          {u"退出(&C)"_s, 463, 77}}},
        {u"商品销售查询"_s,
         false,
         {{u"排序(&V)"_s, 5, 77},
          {u"每月比较(&B)"_s, 82, 77},
          {u"单品分析(&F)"_s, 159, 77},
          {u"明细帐(&D)"_s, 236, 77},
          {u"显示设置(&X)"_s, 313, 77},
          {u"打印(&P)"_s, 390, 77},
          {u"退出(&C)"_s, 467, 77}}},
        {u"商品销售查询"_s,
         true,
         {{u"每月比较(&B)"_s, 155, 77},
          {u"明细帐(&D)"_s, 232, 77},
          {u"显示设置(&X)"_s, 309, 77},
          {u"打印(&P)"_s, 386, 77},
          {u"退出(&C)"_s, 463, 77}}},
        {u"客户销售查询"_s,
         true,
         {{u"明细帐(&D)"_s, 155, 77},
          {u"显示设置(&X)"_s, 232, 77},
          {u"打印(&P)"_s, 309, 77},
          {u"退出(&C)"_s, 386, 77}}},
        {u"全部仓库上下限设置"_s,
         false,
         {{u"每个仓库上下限(&M)"_s, 5, 125},
          {u"仓库合计上下限(&D)"_s, 130, 125},
          {u"批量仓库合计上下限(&A)"_s, 255, 135},
          {u"批量单个仓库上下限(&W)"_s, 390, 135},
          {u"显示设置(&X)"_s, 525, 77},
          {u"打印(&P)"_s, 602, 77},
          {u"退出(&C)"_s, 679, 77}}},
        {u"应收单据查询"_s,
         false,
         {{u"查看单据(&A)"_s, 5, 99},
          {u"明细帐(&M)"_s, 104, 99},
          {u"修改应收期限(&E)"_s, 203, 99},
          {u"标记为已收款(&B)"_s, 302, 99},
          {u"生成收款单(&D)"_s, 401, 99},
          {u"显示设置(&X)"_s, 500, 77},
          {u"打印(&P)"_s, 577, 77},
          {u"退出(&C)"_s, 654, 77}}},
        {u"业务草稿查询"_s,
         false,
         {{u"修改(&E)"_s, 5, 76},
          {u"删除(&D)"_s, 81, 76},
          {u"全部审核(&A)"_s, 157, 76},
          {u"显示设置(&X)"_s, 233, 76},
          {u"打印(&P)"_s, 309, 76},
          {u"退出(&C)"_s, 385, 76}}},
        {u"库存盘点"_s,
         false,
         {{u"实际数量(&N)"_s, 5, 77},
          {u"盘盈盘亏(&K)"_s, 82, 77},
          {u"清空盘点数据(&E)"_s, 159, 110},
          {u"使用条码盘点(&M)"_s, 269, 110},
          {u"显示设置(&X)"_s, 379, 77},
          {u"打印(&P)"_s, 456, 77},
          {u"退出(&C)"_s, 533, 77}}},
        {u"库存下限报警"_s,
         false,
         {{u"生成进货单(&M)"_s, 5, 87},
          {u"生成调拨单(&D)"_s, 92, 87},
          {u"商品分布(&F)"_s, 179, 77},
          {u"显示设置(&X)"_s, 256, 77},
          {u"打印(&P)"_s, 333, 77},
          {u"退出(&C)"_s, 410, 77}}},
        {u"资产负债表(平衡表)查询"_s,
         false,
         {{u"权益每月比较(&B)"_s, 5, 110},
          {u"显示设置(&X)"_s, 115, 77},
          {u"打印(&P)"_s, 192, 77},
          {u"退出(&C)"_s, 269, 77}}},
        // Set 1 has no "显示设置(&X)"; the tail-only set has it.
        {u"镜片库存查询"_s, false, {{u"打印(&P)"_s, 5, 77}, {u"退出(&C)"_s, 82, 77}}},
        {u"借转销售查询"_s, false, {{u"显示设置(&X)"_s, 5, 77}, {u"打印(&P)"_s, 82, 77}, {u"退出(&C)"_s, 159, 77}}},
        {u"进货查寻"_s, false, {}},
        {u"进货查寻"_s, true, {}},
    };
    // The suffix 按类 in the failure text tells the two modes of one kind apart.
    for (const BarCase &c : cases)
        EXPECT_EQ(PlacedButtons(BarOf(c.kind, c.byClass)), c.buttons)
            << c.kind.toStdString() << (c.byClass ? " 按类" : "");
}

TEST(ActionBar, LimitsSetRunsPastThePanel)
{
    const QList<ActionButton> bar = BarOf(u"全部仓库上下限设置"_s, false);
    // The last button starts at 679 and is 77 wide, so the bar ends at 756; less the first left of
    // 5 that makes 751.
    EXPECT_EQ(bar.last().left + bar.last().width - bar.first().left, 751);
}

TEST(ActionBar, ButtonsCallTheirOperationsAtTheGivenTop)
{
    // The top of 9 differs from kActionBarTop, so the check fails if the function uses its own
    // constant instead of the argument.
    const QList<ActionButton> bar = ActionBarButtons(u"库存查询"_s, 9, kCommonFirstLeft, {});
    QStringList operations;
    for (const ActionButton &button : bar) {
        operations << button.operation;
        EXPECT_EQ(button.top, 9);
    }
    EXPECT_EQ(operations, QStringList({u"ChoosePriceBasis"_s, u"ShowGoodsByStore"_s, u"ShowLedgerDetail"_s,
                                       u"ChooseResultColumns"_s, u"PrintResult"_s, kCloseQuery}));

    // Only the first five buttons are compared here; the tail of display, print and close is
    // covered by the list above.
    const QList<ActionButton> history = BarOf(u"经营历程查询"_s, false);
    EXPECT_EQ(history[0].operation, u"OpenRowDocument"_s);
    EXPECT_EQ(history[1].operation, u"ReverseDocument"_s);
    EXPECT_EQ(history[2].operation, u"EditDocumentHeader"_s);
    EXPECT_EQ(history[3].operation, u"MakeTemplate"_s);
    EXPECT_EQ(history[4].operation, u"SortResult"_s);
}

TEST(ActionBar, EveryButtonOfEveryKindCallsAKnownOperation)
{
    // Names are collected rather than failed one at a time, so a single message shows all kinds
    // without a bar. Only an empty common bar counts; an empty by-class bar passes.
    QStringList withoutBar;
    for (const QString &kind : QueryKinds()) {
        for (bool byClass : {false, true})
            for (const ActionButton &button : BarOf(kind, byClass))
                EXPECT_TRUE(IsQueryOperationName(button.operation)) << button.caption.toStdString();
        if (BarOf(kind, false).isEmpty())
            withoutBar << kind;
    }
    EXPECT_EQ(withoutBar, QStringList()) << withoutBar.join(u' ').toStdString();
}

// The drill is what Enter or a double click on a row runs. It is looked up apart from the bar:
// 进货查寻 has no buttons, yet it still drills to ShowLedgerDetail.
TEST(RowDrill, OperationOfEachKind)
{
    // An empty operation means that the kind has no drill, as for 镜片库存查询, which still has a bar
    // with two buttons.
    const QList<std::pair<QString, QString>> cases = {
        {u"进货查询"_s, u"ShowLedgerDetail"_s},
        {u"进货查寻"_s, u"ShowLedgerDetail"_s},
        {u"镜片库存查询"_s, {}},
        {u"销售月报查询"_s, {}},
        {u"借转销售查询"_s, {}},
        {u"商品库存分布查询"_s, {}},
        {u"配镜记录查询"_s, u"OpenRowDocument"_s},
        {u"进货流水帐查询"_s, u"OpenRowDocument"_s},
        {u"回访客户查询"_s, u"OpenRowRecord"_s},
        {u"职员工资查询"_s, u"OpenRowRecord"_s},
        {u"业务草稿查询"_s, u"EditDraft"_s},
        {u"客户销售统计"_s, u"SortResult"_s},
        {u"平均可销天数查询"_s, u"SortResult"_s},
        {u"客户职业统计"_s, u"ShowChart"_s},
        {u"全部仓库上下限设置"_s, u"SetGoodsLimits"_s},
        {u"库存上限报警"_s, u"ShowGoodsByStore"_s},
        {u"库存盘点"_s, u"EnterCountedQuantity"_s},
        {u"资产负债表(平衡表)查询"_s, u"CompareEquityByMonth"_s},
        {u"商品价格查询"_s, u"EditGoodsPrice"_s},
    };
    for (const auto &[kind, operation] : cases)
        EXPECT_EQ(QueryKindNamed(kind).rowDrill, operation) << kind.toStdString();
    for (const QString &kind : QueryKinds()) {
        const QString operation = QueryKindNamed(kind).rowDrill;
        // Empty is allowed because a kind may go without a drill; a name that is present must be a
        // known one.
        EXPECT_TRUE(operation.isEmpty() || IsQueryOperationName(operation)) << kind.toStdString();
    }
}

} // namespace action_bar_test
