// The detail window's build without widgets: its caption, the condition
// strip's flow and texts, the size it opens at, and the button sets.

#include "client/query/detail/detail_actions.h"
#include "client/query/detail/detail_build.h"
#include "client/query/detail/detail_buttons.h"
#include "client/query/readset_rows.h"
#include "client/query/window_size.h"
#include "client/shell/window_registry.h"

#include <gtest/gtest.h>

namespace detail_build_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(DetailBuild, TheCaptionDropsTheTrailingWordButForItsOwnKinds)
{
    // The first two kinds lose the trailing 查询 and the next three come back unchanged. The last
    // three have captions that cutting 查询 would not give: 商品销售单品分析查询 becomes 单品分析 and not
    // 商品销售单品分析, and 单仓库上下限设置 loses 设置 instead.
    const QList<QPair<QString, QString>> cases{{u"库存明细查询"_s, u"库存明细"_s},
                                               {u"商品分布查询"_s, u"商品分布"_s},
                                               {u"职员回款详情"_s, u"职员回款详情"_s},
                                               {u"客户回款详情"_s, u"客户回款详情"_s},
                                               {u"盘盈盘亏"_s, u"盘盈盘亏"_s},
                                               {u"进销存变动表明细查询"_s, u"商品进销存变动明细"_s},
                                               {u"商品销售单品分析查询"_s, u"单品分析"_s},
                                               {u"单仓库上下限设置"_s, u"单仓库上下限"_s}};
    for (const auto &[kind, caption] : cases)
        EXPECT_EQ(DetailCaption(kind), caption) << kind.toStdString();
}

TEST(DetailBuild, TheTwoDecimalCutNeverRounds)
{
    // Rounding would make 1234.57 of 1234.5678 and -1.00 of -0.999, so these tell a cut toward
    // zero from rounding. Shorter texts are not padded with zeros, and 1.2.3 comes back whole
    // rather than cut two characters behind its first point.
    const QList<QPair<QString, QString>> cases{{u"1234.5678"_s, u"1234.56"_s}, {u"12.3456"_s, u"12.34"_s},
                                               {u"7.5"_s, u"7.5"_s},           {u"8"_s, u"8"_s},
                                               {u"-0.999"_s, u"-0.99"_s},      {u"1.2.3"_s, u"1.2.3"_s}};
    for (const auto &[text, cut] : cases)
        EXPECT_EQ(CutTwoDecimals(text), cut) << text.toStdString();
}

// The defaults make a row that the strip shows: an edit control 100 wide, without a fixed place. A
// test that needs a place sets lft and tp on the result.
ReadsetRow ConditionRowOf(const QString &caption, const QString &content, int width = 100,
                          const QString &wobject = u"edit"_s)
{
    return {.cfname = caption, .wobject = wobject, .content = content, .width = width};
}

// Joins captions and shown texts in the order of strip.items, so that one comparison covers the
// order, the texts and the rows left out.
QString StripTexts(const ConditionStrip &strip)
{
    QStringList texts;
    for (const StripItem &item : strip.items)
        texts << item.caption + u'=' + item.text;
    return texts.join(u'|');
}

TEST(DetailBuild, TheStripFlowsAndWrapsAndShowsWhatAnEmptyContentMeans)
{
    // The combo row has content, so its absence from the strip can only come from its control, not
    // from being empty.
    const QList<ReadsetRow> rows{ConditionRowOf(u"起始日期"_s, {}),
                                 ConditionRowOf(u"终止日期"_s, {}),
                                 ConditionRowOf(u"仓库名称"_s, {}),
                                 ConditionRowOf(u"商品全名"_s, u"茶"_s),
                                 ConditionRowOf(u"库存余额"_s, u"1234.5678"_s),
                                 ConditionRowOf(u"备注"_s, u"x"_s, 80, u"combo"_s)};
    // Each caption measures 30 here, which keeps the expected places independent of fonts.
    const ConditionStrip strip = LayOutConditionStrip(u"库存明细查询"_s, rows, 300, [](const QString &) { return 30; });
    EXPECT_EQ(StripTexts(strip), u"起始日期=期初|终止日期=今天|仓库名称=全部|商品全名=茶|库存余额=1234.56"_s)
        << "rows of other controls show nothing";
    // The five numbers are label left, label top, box left, box top and box width. A box starts 3
    // behind its caption, 7 + 30 + 3 = 40, and 4 above the label's top, 12 - 4 = 8.
    QList<QList<int>> places;
    for (const StripItem &item : strip.items)
        places.append({item.labelLeft, item.labelTop, item.boxLeft, item.boxTop, item.boxWidth});
    // 7 + 30 + 100 + 38 = 175; 175 + 30 + 100 + 9 passes 300, so each pair but the first wraps.
    EXPECT_EQ(places, (QList<QList<int>>{{7, 12, 40, 8, 100},
                                         {7, 42, 40, 38, 100},
                                         {7, 72, 40, 68, 100},
                                         {7, 102, 40, 98, 100},
                                         {7, 132, 40, 128, 100}}));
    // The last label stands at 132 and the strip ends 30 below it, the same step as from one line
    // to the next.
    EXPECT_EQ(strip.height, 162);
    // The combo row's x comes later in the list but does not count. The value also keeps the
    // decimals that the shown text 1234.56 loses.
    EXPECT_EQ(strip.conditionValue, u"1234.5678"_s) << "the last non-empty content, as stored";
    EXPECT_EQ(strip.dealAmount, 0);

    // At 1000 the fifth pair starts at 7 + 4 × 168 = 679 and still fits, so all five share one
    // line and the height is 12 + 30 = 42.
    const ConditionStrip wide = LayOutConditionStrip(u"库存明细查询"_s, rows, 1000, [](const QString &) { return 30; });
    EXPECT_EQ(wide.items[1].labelLeft, 175);
    EXPECT_EQ(wide.items[1].labelTop, 12);
    EXPECT_EQ(wide.height, 42);
}

TEST(DetailBuild, AFixedPlaceMovesTheFlowAndNoRowsCollapseTheStrip)
{
    ReadsetRow placed = ConditionRowOf(u"商品全名"_s, u"茶"_s);
    placed.lft = 200;
    placed.tp = 50;
    const ConditionStrip strip = LayOutConditionStrip(
        u"库存明细查询"_s, {placed, ConditionRowOf(u"仓库名称"_s, {}, 50)}, 1000, [](const QString &) { return 20; });
    EXPECT_EQ(strip.items[0].labelLeft, 200);
    EXPECT_EQ(strip.items[0].boxTop, 46);
    // The second row has no place of its own and goes on from the fixed one, at 358 on the same
    // line. The height counts from that line too: 50 + 30 = 80.
    EXPECT_EQ(strip.items[1].labelLeft, 200 + 20 + 100 + 38);
    EXPECT_EQ(strip.items[1].labelTop, 50);
    EXPECT_EQ(strip.height, 80);

    // With no row to show the height is 0, not the 42 of a single line.
    EXPECT_EQ(LayOutConditionStrip(u"库存明细查询"_s, {ConditionRowOf(u"x"_s, {}, 80, u"combo"_s)}, 500,
                                   [](const QString &) { return 20; })
                  .height,
              0);
}

TEST(DetailBuild, TheDealAmountIsTheStripsTradeAmountOfTheReceivableDocumentsOnly)
{
    const auto amount = [](const QString &kind, const QString &content) {
        return LayOutConditionStrip(kind, {ConditionRowOf(u"成交金额"_s, content)}, 500,
                                    [](const QString &) { return 20; })
            .dealAmount;
    };
    // Kind and content both decide: the same 500.5 counts for 应收单据明细查询 but not for 应收明细查询, and an
    // empty content reads as 0.
    EXPECT_EQ(amount(u"应收单据明细查询"_s, u"500.5"_s), 500.5);
    EXPECT_EQ(amount(u"应收单据明细查询"_s, {}), 0);
    EXPECT_EQ(amount(u"应收明细查询"_s, u"500.5"_s), 0);
}

TEST(DetailBuild, TheWindowOpensAt780By560OrTheSmallScreenLessItsEdges)
{
    EXPECT_EQ(QueryWindowSize({1024, 768}), QSize(780, 560));
    EXPECT_EQ(QueryWindowSize({800, 600}), QSize(780, 560));
    // 640 - 10 = 630 and 480 - 40 = 440. The same edges taken off 800 × 600 leave 790 × 560, so
    // that screen's height is just enough for the full size.
    EXPECT_EQ(QueryWindowSize({640, 480}), QSize(630, 440));
}

// Keeps the order of the buttons and their widths in the text, so a changed order or width fails
// the comparison as a changed caption does.
QString Captions(const QString &kind)
{
    QStringList captions;
    for (const DetailButton &button : DetailButtons(kind))
        captions << button.caption + u'/' + QString::number(button.width);
    return captions.join(u' ');
}

TEST(DetailButtons, EachKindHasItsSetAndAnUnknownKindNone)
{
    // The kinds with a set all end in 显示设置, 打印 and 退出, with their own buttons in front; 职员签到明细查询
    // has just these three.
    EXPECT_EQ(Captions(u"库存明细查询"_s), u"查看凭证(&S)/75 显示设置(&X)/75 打印(&P)/75 退出(&C)/75"_s);
    EXPECT_EQ(Captions(u"单仓库上下限设置"_s),
              u"设置为合计值(&H)/110 设置库存上下限(&S)/110 显示设置(&X)/75 打印(&P)/75 退出(&C)/75"_s);
    EXPECT_EQ(Captions(u"盘盈盘亏"_s), u"自动盘盈盘亏(&V)/97 显示设置(&X)/75 打印(&P)/75 退出(&C)/75"_s);
    EXPECT_EQ(Captions(u"客户回款详情"_s), u"排序(&P)/75 明细帐(&D)/75 显示设置(&X)/75 打印(&P)/75 退出(&C)/75"_s);
    EXPECT_EQ(Captions(u"商品分布查询"_s), u"图形表示(&T)/75 显示设置(&X)/75 打印(&P)/75 退出(&C)/75"_s);
    EXPECT_EQ(Captions(u"职员签到明细查询"_s), u"显示设置(&X)/75 打印(&P)/75 退出(&C)/75"_s);
    EXPECT_EQ(Captions(u"别的查询"_s), QString());
}

TEST(DetailButtons, EachButtonNamesWhatItOpens)
{
    // Keyed by caption, so a button that several kinds share keeps the needs of the last of them
    // in the list below.
    QHash<QString, QStringList> needs;
    for (const QString &kind :
         {u"进货渠道查询"_s, u"库存明细查询"_s, u"单仓库上下限设置"_s, u"职员回款详情"_s, u"商品分布查询"_s})
        for (const DetailButton &button : DetailButtons(kind))
            needs.insert(button.caption, button.action.needs);
    EXPECT_EQ(needs.value(u"查看凭证(&S)"_s), QStringList{u"TFwcheck"_s});
    EXPECT_EQ(needs.value(u"详细资料(&S)"_s), QStringList{u"TFwbaseinfo"_s});
    EXPECT_EQ(needs.value(u"显示设置(&X)"_s), QStringList{u"TFset"_s});
    // A need is either a window's name, such as TFset, or kDialogNeed followed by the name of a
    // dialog mode.
    EXPECT_EQ(needs.value(u"排序(&P)"_s), QStringList{kDialogNeed + u"职员客户回款详情"_s});
    EXPECT_EQ(needs.value(u"设置库存上下限(&S)"_s), QStringList{kDialogNeed + u"设置库存上下限"_s});
    EXPECT_EQ(needs.value(u"明细帐(&D)"_s), QStringList{u"TFqdetail"_s});
    EXPECT_EQ(needs.value(u"图形表示(&T)"_s), QStringList{u"TFchart"_s});
    EXPECT_EQ(needs.value(u"打印(&P)"_s), QStringList());
}

TEST(DetailButtons, TheRowActionOfEachKind)
{
    EXPECT_FALSE(DetailRowAction(u"商品分布查询"_s));
    EXPECT_FALSE(DetailRowAction(u"职员签到明细查询"_s));
    const QList<QPair<QString, void (*)(DetailContext &, DetailView &)>> cases{
        {u"职员回款详情"_s, LedgerClick},
        {u"客户回款详情"_s, LedgerClick},
        {u"单仓库上下限设置"_s, SetStoreLimitsClick},
        {u"进货渠道查询"_s, PartnerRecordClick},
        {u"库存明细查询"_s, ViewDocumentClick},
        {u"别的查询"_s, ViewDocumentClick}};
    // The result is dereferenced without a check, so a kind that has no row action belongs with
    // the EXPECT_FALSE lines above, not in this table. An unknown kind does have one, although
    // DetailButtons gives it no buttons.
    for (const auto &[kind, handler] : cases)
        EXPECT_EQ(DetailRowAction(kind)->run, handler) << kind.toStdString();
}

} // namespace detail_build_test
