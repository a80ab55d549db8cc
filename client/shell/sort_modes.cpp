/*
 * Builds the sorting and ranking dialogs as tables of radio buttons and registers each under its
 * mode name. SortTables pairs a mode with a function that makes its table, and AddSortModes wraps
 * that function so that the caller's texts are ignored. Tables are put together from the shared
 * captions and choice lists by TwoBoxes or OneBox, and modes that ask the same question share one
 * function.
 */
#include "client/shell/sort_modes.h"

#include "client/shell/dialog_mode_table.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Constants of one file are initialised from top to bottom, so these captions must stay above the
// lists that copy them, such as kSalesDirections.
const QString kRankBy = u"请选择按什么进行排行"_s;
const QString kSortBy = u"请选择按什么进行排序"_s;
const QString kRankHow = u"请选择排行方式"_s;
const QString kSortHow = u"请选择排序方式"_s;
const QString kUp = u"从小到大排序"_s;
const QString kDown = u"从大到小排序"_s;
// The ranking wording is not interchangeable with the sorting one: some tables show kUp or kDown
// but answer these words.
const QString kUpRank = u"从小到大排行"_s;
const QString kDownRank = u"从大到小排行"_s;

const QList<RadioChoice> kSalesValues{
    {u"r1"_s, u"按销售数量排行"_s, u"xssl"_s},
    {u"r2"_s, u"按销售金额排行"_s, u"xsje"_s},
    {u"r3"_s, u"按销售毛利排行"_s, u"ml"_s},
};
// The names go on from the r1 to r3 of kSalesValues, since both lists stand in one dialog.
const QList<RadioChoice> kSalesDirections{{u"r4"_s, kUpRank}, {u"r5"_s, kDownRank}};
const QList<RadioChoice> kBalanceValues{{u"r1"_s, u"按应收款排序"_s, u"ysmoney"_s},
                                        {u"r2"_s, u"按应付款排序"_s, u"yfmoney"_s}};
// Five values take r1 to r5, so the direction buttons beside them begin at r6.
const QList<RadioChoice> kEarningValues{
    {u"r1"_s, u"按销售收入排序"_s, u"xssr"_s}, {u"r2"_s, u"按销售毛利排序"_s, u"xsml"_s},
    {u"r3"_s, u"按其它收入排序"_s, u"qtsr"_s}, {u"r4"_s, u"按费用合计排序"_s, u"fyhj"_s},
    {u"r5"_s, u"按本期创利排序"_s, u"bqcl"_s},
};

// The value to sort by at the left, the direction at the right.
ModeTable TwoBoxes(const QString &caption, DialogGroup value, DialogGroup direction)
{
    return {.caption = caption, .groups = {std::move(value), std::move(direction)}, .groupWidth = 170, .padding = 5};
}

ModeTable OneBox(const QString &caption, DialogGroup choice)
{
    return {.caption = caption, .groups = {std::move(choice)}, .groupWidth = 170, .padding = 5};
}

ModeTable SalesRank(const QString &mode, const QList<RadioChoice> &more)
{
    // Extra choices go behind the three common ones. Because the direction box already uses r4 and
    // r5, they are named from r6 on: the goods ranking has r1, r2, r3, r6 and r7 at the left and
    // r4 and r5 at the right.
    return TwoBoxes(mode, RadioGroup(kRankBy, kSalesValues + more, 1), RadioGroup(kRankHow, kSalesDirections, 1));
}

// The order caption, then "true" unless red reversals are to be left out.
ModeTable DocumentOrder()
{
    DialogGroup order = RadioGroup(
        kSortHow, {{u"r1"_s, u"按单据录入顺序排序"_s}, {u"r2"_s, u"按单据日期排序"_s}, {u"r3"_s, u"按单据编号排序"_s}},
        0);
    // The check box is a further row of the same group, so its answer follows that of the radio
    // buttons.
    order.rows.append({.boxes = {{.name = u"checkbox1"_s,
                                  .kind = BoxKind::Check,
                                  .text = u"过滤掉红字反冲单据"_s,
                                  .width = 200,
                                  .answer = Answer::Unticked}},
                       .gap = 5,
                       .bevel = true});
    ModeTable table = OneBox(u"选择"_s, order);
    // The check box alone is 200 wide, more than the 170 that OneBox gives a group.
    table.groupWidth = 270;
    return table;
}

using Table = std::function<ModeTable()>;

QList<QPair<QString, Table>> SortTables()
{
    // The inner function runs after this call has ended, so it holds copies of the mode and the
    // extra choices; references would dangle. The mode name serves as the caption too.
    const auto sales = [](const QString &mode, const QList<RadioChoice> &more = {}) {
        return QPair<QString, Table>(mode, [mode, more] { return SalesRank(mode, more); });
    };
    const Table balances = [] {
        return TwoBoxes(u"排序条件"_s, RadioGroup(kSortBy, kBalanceValues, 0),
                        RadioGroup(kSortHow, {{u"r3"_s, kUp}, {u"r4"_s, kDown}}, 1));
    };
    // Used by two modes, so the caption is a general one and not a mode's name.
    const Table earnings = [] {
        return TwoBoxes(u"排序条件"_s, RadioGroup(kSortBy, kEarningValues, 0),
                        RadioGroup(kSortHow, {{u"r6"_s, kUp}, {u"r7"_s, kDown}}, 1));
    };
    // Both words name the same two columns, with the chosen one in front and the other behind it.
    const Table borrowed = [] {
        return OneBox(u"选择"_s, RadioGroup(kSortHow,
                                            {{u"r1"_s, u"按往来客商排序"_s, u"customer.name,goods.name"_s},
                                             {u"r2"_s, u"按商品全名排序"_s, u"goods.name,customer.name"_s}},
                                            0));
    };
    // Unlike the borrowed goods, each word here names a single column.
    const Table orders = [] {
        return OneBox(u"选择排序"_s, RadioGroup(kSortHow,
                                                {{u"r1"_s, u"按往来客商排序"_s, u"customer.name"_s},
                                                 {u"r2"_s, u"按商品全名排序"_s, u"goods.name"_s}},
                                                0));
    };
    // Buttons captioned "排序" that answer the "排行" words.
    const Table payments = [] {
        return OneBox(u"排序方式"_s, RadioGroup(kSortHow, {{u"r1"_s, kUp, kUpRank}, {u"r2"_s, kDown, kDownRank}}, 1));
    };
    return {
        sales(u"客户销售排行"_s),
        sales(u"职员销售排行"_s),
        sales(u"仓库销售排行"_s),
        sales(u"商品销售排行"_s,
              {{u"r6"_s, u"按商品编号排序"_s, u"number"_s}, {u"r7"_s, u"按商品全名排序"_s, u"name"_s}}),
        sales(u"品牌销售排行"_s, {{u"r6"_s, u"按商品品牌排序"_s, u"pm"_s}}),
        {u"平均可销天数排序"_s,
         [] {
             return TwoBoxes(u"平均可销天数排序"_s,
                             RadioGroup(kSortBy,
                                        {{u"r1"_s, u"按库存数量排序"_s, u"kcnumber"_s},
                                         {u"r2"_s, u"按平均日销量排序"_s, u"pjxsnumber"_s},
                                         {u"r3"_s, u"按平均可销天数排序"_s, u"kxdays"_s}},
                                        2),
                             RadioGroup(kSortHow, {{u"r4"_s, kUp}, {u"r5"_s, kDown}}, 0));
         }},
        {u"往来客商排序"_s,
         [] {
             // These choices carry no word of their own beside the caption, so a changed caption
             // here also concerns the callers that read the answer.
             return TwoBoxes(u"往来客商排序"_s,
                             RadioGroup(kSortBy,
                                        {{u"r1"_s, u"按客商编号排序"_s},
                                         {u"r2"_s, u"按客商全名排序"_s},
                                         {u"r3"_s, u"按客商类别排序"_s},
                                         {u"r4"_s, u"按消费金额排序"_s}},
                                        3),
                             RadioGroup(kSortHow, {{u"r5"_s, u"升序排列"_s}, {u"r6"_s, u"降序排列"_s}}, 1));
         }},
        {u"职员销售业绩排行"_s, earnings},
        {u"客户销售统计"_s, earnings},
        {u"职员应收应付款排行"_s, balances},
        {u"应收应付排行"_s,
         [] {
             // The values are those of the staff balances, but the direction buttons are r4 and r5
             // instead of r3 and r4 and answer the ranking words. That is why the two modes cannot
             // share a table.
             return TwoBoxes(u"应收应付排行"_s, RadioGroup(kSortBy, kBalanceValues, 0),
                             RadioGroup(kSortHow, {{u"r4"_s, kUp, kUpRank}, {u"r5"_s, kDown, kDownRank}}, 1));
         }},
        {u"借进商品排序"_s, borrowed},
        {u"借出商品排序"_s, borrowed},
        {u"进货订单排序"_s, orders},
        {u"销售订单排序"_s, orders},
        {u"单据排序"_s, DocumentOrder},
        {u"职员回款统计"_s, payments},
        {u"职员客户回款详情"_s, payments},
        {u"客户回款详情"_s, payments},
    };
}

} // namespace

void AddSortModes(QHash<QString, DialogModeFactory> &modes)
{
    // The list is a temporary that ends with the loop, so the registered function captures its own
    // copy of the table function. The table is built anew at each call.
    for (const auto &[mode, table] : SortTables())
        AddTableMode(modes, mode, [table](const QStringList &) { return table(); });
}

} // namespace kalvo::client
