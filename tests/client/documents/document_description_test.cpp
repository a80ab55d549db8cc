// The description a new document gets from its kind and the shown values.

#include "client/documents/document_description.h"
#include "tests/support/qstring_printer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace document_description_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The same values serve kinds that use them differently. firstItem is the goods of a purchase, for
// instance, but the receiving account in a transfer.
const DescriptionValues kShown{
    .customer = u"甲供货商"_s,
    .agent = u"张三"_s,
    .outStore = u"一号库"_s,
    .inStore = u"二号库"_s,
    .account = u"现金"_s,
    .firstItem = u"商品A"_s,
    .total = u"86.5"_s,
};

// The kind is found by the name of its entry window. A voucher, a template entry and an empty name
// have no description and give an empty string. The total is inserted as the text it was given,
// here 86.5.
TEST(DocumentDescription, FixedWordsAroundTheShownValues)
{
    const struct {
        QString entry;
        QString description;
    } cases[] = {
        {u"进货单录入"_s, u"从【甲供货商】购进【商品A】等：张三"_s},
        {u"批发单录入"_s, u"销售【商品A】等给【甲供货商】：张三"_s},
        {u"零售订单录入"_s, u"【甲供货商】预订了【商品A】等：张三"_s},
        {u"变价调拨单录入"_s, u"变价调拨【商品A】等商品从【一号库】到【二号库】：张三"_s},
        {u"现金费用单录入"_s, u"现金付【商品A】等费用86.5元：张三"_s},
        {u"提现/存现/转帐单录入"_s, u"从【现金】转款到【商品A】共86.5元：张三"_s},
        {u"收入转期初单录入"_s, u"调帐：86.5元【商品A】收入转入期初资本：张三"_s},
        {u"固定资产折旧单录入"_s, u"折旧【商品A】等固定资产张三"_s},
        {u"会计凭证录入"_s, QString()},
        {u"进货单模板录入"_s, QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescribeDocument(c.entry, kShown), c.description) << c.entry.toStdString();
}

TEST(DocumentDescription, ValuesNotShownStayEmpty)
{
    // Just the first item is given. The brackets and the other fixed words stay in place around
    // the missing values, so the customer leaves 【】 and the agent leaves nothing after the colon.
    EXPECT_EQ(DescribeDocument(u"收款单录入"_s, {.firstItem = u"银行存款"_s}), u"【银行存款】收到【】的款元："_s);
}

TEST(DocumentDescription, EveryDescribedKindUsesOnlyItsValues)
{
    const QStringList entries{
        u"进货单录入"_s,         u"进货订单录入"_s,       u"进货退货单录入"_s,     u"零售单录入"_s,
        u"批发单录入"_s,         u"销售订单录入"_s,       u"零售订单录入"_s,       u"销售退货单录入"_s,
        u"同价调拨单录入"_s,     u"变价调拨单录入"_s,     u"报损单录入"_s,         u"赠送单录入"_s,
        u"获赠单录入"_s,         u"商品调价单录入"_s,     u"报溢单录入"_s,         u"拆装/生产单录入"_s,
        u"现金费用单录入"_s,     u"一般费用单录入"_s,     u"其它收入单录入"_s,     u"提现/存现/转帐单录入"_s,
        u"收款单录入"_s,         u"付款单录入"_s,         u"固定资产购置单录入"_s, u"固定资产变卖单录入"_s,
        u"固定资产折旧单录入"_s, u"待摊费用发生单录入"_s, u"待摊费用摊销单录入"_s, u"应收款减少单录入"_s,
        u"应收款增加单录入"_s,   u"应付款增加单录入"_s,   u"应付款减少单录入"_s,   u"资金减少单录入"_s,
        u"资金增加单录入"_s,     u"收入转期初单录入"_s,   u"费用转期初单录入"_s,   u"借出单录入"_s,
        u"借出还回单录入"_s,     u"借转销售单录入"_s,     u"借进单录入"_s,         u"借进还出单录入"_s,
        u"借进转进货单录入"_s,
    };
    // Values that cannot occur in the fixed words: every description ends
    // with the agent and holds no word of the code.
    const DescriptionValues marked{u"«c»"_s, u"«a»"_s, u"«o»"_s, u"«i»"_s, u"«s»"_s, u"«f»"_s, u"«t»"_s};
    for (const QString &entry : entries) {
        const QString description = DescribeDocument(entry, marked);
        // The check is on the agent alone and not on a colon before it, because the depreciation
        // text joins the agent directly to its last word.
        EXPECT_TRUE(description.endsWith(u"«a»"_s)) << entry.toStdString() << ": " << description.toStdString();
        // With every value empty, what remains is the fixed words. They must not be empty, which
        // would mean an unknown kind, and a Latin letter or a guillemet among them would be a
        // leftover placeholder or name.
        const QString words = DescribeDocument(entry, {});
        EXPECT_FALSE(words.isEmpty()) << entry.toStdString();
        EXPECT_FALSE(words.contains(QRegularExpression(u"[A-Za-z«»]"_s))) << entry.toStdString();
    }
}

} // namespace document_description_test
