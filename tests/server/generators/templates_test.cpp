// makemb_query, makeywdj_checkinfo and makeskd_query through the real
// protocol: templates copied from documents and documents from templates,
// their numbers, kinds and states; receipt drafts; the rights they need.

#include "tests/server/generators/generators_fixture.h"

namespace templates_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

const QString kTemplateMade = "当前单据的业务模板已经生成，您可以到业务模板里查看。";

// Templates are documents of their own in maincheck, with 模板 added to the kind. The tests make
// them from bills, make bills from them, and set the numbering rows in systemset that the new
// bills draw on.
class TemplatesTest : public test::GeneratorsTest
{
protected:
    // An audited and reversed purchase bill with two lines.
    qint64 AuditedPurchase()
    {
        // The state and the description are set to values that a template must not take over,
        // while number, date, customer and zy are those it must keep.
        return AddDocument({{"djtype", "进货单"},
                            {"number", "JH000007"},
                            {"rq", "2026-01-05"},
                            {"customerid", 3},
                            {"cjmoney", 100},
                            {"ifcheck", "true"},
                            {"ifrollback", "true"},
                            {"description", "红字"},
                            {"zy", "补货"}},
                           {{{"goodsid", 1}, {"number", 2}, {"price", 30}, {"je", 60}},
                            {{"goodsid", 2}, {"number", 4}, {"price", 10}, {"je", 40}}});
    }
    void SetNumbering(const QString &name, const QVariant &value)
    {
        // The old row goes first so that there is never a second one of the same name. A NULL
        // value stops there and leaves the setting without a row, which is not the same as an
        // empty value.
        Execute("DELETE FROM systemset WHERE mkey = '自动编号配置' AND name = ?", {name});
        if (!value.isNull())
            AddRow("systemset", {{"mkey", "自动编号配置"}, {"name", name}, {"f_value", value}});
    }
};

TEST_P(TemplatesTest, ATemplateCopiesADocumentAndADocumentCopiesATemplate)
{
    const qint64 source = AuditedPurchase();
    EXPECT_EQ(Call("makemb_query", {QString::number(source)}), kTemplateMade);
    const QList<qint64> templates = Documents("进货单模板");
    ASSERT_EQ(templates.size(), 1);
    const db::RowSet kept = Header(templates[0]);
    // A template keeps the number and the date of its source; only a document made from it gets
    // new ones.
    EXPECT_EQ(kept[0].text(u"number"), "JH000007");
    EXPECT_EQ(kept[0].text(u"rq"), "2026-01-05");
    EXPECT_EQ(kept[0].integer(u"customerid"), 3);
    EXPECT_EQ(kept[0].text(u"zy"), "补货");
    // The source was audited and reversed, but the template starts as not audited, and its
    // reversal mark and description are empty.
    EXPECT_EQ(kept[0].text(u"ifcheck"), "false");
    EXPECT_EQ(kept[0].text(u"ifrollback") + kept[0].text(u"description"), "");
    const db::RowSet templateLines = Lines(templates[0]);
    ASSERT_EQ(templateLines.size(), 2);
    EXPECT_EQ(templateLines[1].number(u"je"), 40);
    // The source keeps its two lines: they are copied, not moved to the template.
    EXPECT_EQ(Lines(source).size(), 2);

    // A template that claims to be audited still gives a draft.
    Execute("UPDATE maincheck SET ifcheck = 'true', description = '常用' WHERE id = ?", {templates[0]});
    SetNumbering("单据自动编号前缀", "JH");
    // The counter holds the last number used. The next one is 41 + 1 = 42, filled up to six digits
    // behind the prefix: JH000042.
    SetNumbering("单据自动编号当前号码", "41");
    const QString made = Call("makeywdj_checkinfo", {QString::number(templates[0])});
    ASSERT_GT(made.toLongLong(), 0) << made.toStdString();
    const db::RowSet document = Header(made.toLongLong());
    EXPECT_EQ(document[0].text(u"djtype"), "进货单");
    EXPECT_EQ(document[0].text(u"number"), "JH000042");
    EXPECT_EQ(document[0].text(u"rq"), test::kWorkDate);
    EXPECT_EQ(document[0].text(u"ifcheck") + document[0].text(u"ifrollback"), "falsefalse");
    // Unlike the way from bill to template, this copy takes the description along.
    EXPECT_EQ(document[0].text(u"description"), "常用");
    // The deal amount has come through both copies, from the bill to the template and on to the
    // new document.
    EXPECT_EQ(document[0].number(u"cjmoney"), 100);
    const db::RowSet documentLines = Lines(made.toLongLong());
    ASSERT_EQ(documentLines.size(), 2);
    EXPECT_EQ(documentLines[0].number(u"number"), 2);
    // The new lines have ids of their own, above those of the template's lines.
    EXPECT_GT(documentLines[0].integer(u"id"), templateLines[1].integer(u"id"));
}

TEST_P(TemplatesTest, WithoutItsCounterRowADocumentFromATemplateIsNumberedZero)
{
    // A template without lines is enough here and gives a document without lines.
    const qint64 empty = AddDocument({{"djtype", "零售单模板"}});
    SetNumbering("单据自动编号前缀", "LS");
    SetNumbering("单据自动编号当前号码", QVariant());

    const QString made = Call("makeywdj_checkinfo", {QString::number(empty)});
    ASSERT_GT(made.toLongLong(), 0) << made.toStdString();
    EXPECT_EQ(Header(made.toLongLong())[0].text(u"number"), "LS000000");
    EXPECT_EQ(Header(made.toLongLong())[0].text(u"djtype"), "零售单");
    EXPECT_EQ(Lines(made.toLongLong()).size(), 0);
    // The missing row is not created by the call, so the setting stays as it was found.
    EXPECT_EQ(Count("systemset", "name = '单据自动编号当前号码'"), 0);
}

TEST_P(TemplatesTest, AnEmptyCounterNumbersTheDocumentOneAndAWordIsRefusedNamed)
{
    const qint64 sales = AddDocument({{"djtype", "零售单模板"}});
    // An empty value counts as 0, so the first number is 1. A missing row, in the test above,
    // gives 0 instead.
    SetNumbering("单据自动编号当前号码", "");
    const QString made = Call("makeywdj_checkinfo", {QString::number(sales)});
    ASSERT_GT(made.toLongLong(), 0) << made.toStdString();
    EXPECT_EQ(Header(made.toLongLong())[0].text(u"number"), "000001");

    // Text that is no number stops the call, and the reply names both the setting and its value so
    // that the user can find it.
    SetNumbering("单据自动编号当前号码", "abc");
    EXPECT_EQ(Call("makeywdj_checkinfo", {QString::number(sales)}),
              "系统配置中“单据自动编号当前号码”的值“abc”不是整数，请在系统配置中改正。");
    EXPECT_EQ(Documents("零售单").size(), 1) << "no document without its number";
}

TEST_P(TemplatesTest, OnlyATemplateMakesADocument)
{
    const qint64 bill = AuditedPurchase();
    // An ordinary bill, an unknown id, a word and an empty key are all refused alike.
    for (const QString &key : {QString::number(bill), QString("99999"), QString("abc"), QString("")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(Call("makeywdj_checkinfo", {key}), "false");
    }
    EXPECT_EQ(Call("makemb_query", {"99999"}), "false");
    // Only the bill written at the start is there, so none of the refused calls left a document.
    EXPECT_EQ(Count("maincheck"), 1);
    EXPECT_EQ(DocumentCounter(), 0); // a refused call takes no number
}

TEST_P(TemplatesTest, TemplatesNeedTheirRights)
{
    const qint64 bill = AuditedPurchase();
    const qint64 purchaseTemplate = AddDocument({{"djtype", "进货单模板"}});
    const qint64 salesTemplate = AddDocument({{"djtype", "批发单模板"}});

    // Managing templates and entering documents are separate rights: the keeper may make a
    // template but no bill from one, and the buyer below the reverse.
    auto keeper = Operator("模板管理员", "业务模板管理权限=true");
    EXPECT_EQ(keeper->call("makemb_query", {QString::number(bill)}), kTemplateMade);
    EXPECT_EQ(keeper->call("makeywdj_checkinfo", {QString::number(purchaseTemplate)}),
              "对不起，您没有此项操作的权限。");

    auto buyer = Operator("进货员", "进货单录入权限=true");
    EXPECT_EQ(buyer->call("makemb_query", {QString::number(bill)}), "对不起，您没有此项操作的权限。");
    EXPECT_GT(buyer->call("makeywdj_checkinfo", {QString::number(purchaseTemplate)}).toLongLong(), 0);
    // The entry right has to fit the kind the template makes. A wholesale template needs the sales
    // right, which the seller has and the buyer does not.
    EXPECT_EQ(buyer->call("makeywdj_checkinfo", {QString::number(salesTemplate)}), "对不起，您没有此项操作的权限。");

    auto seller = Operator("销售员", "销售单录入权限=true");
    EXPECT_GT(seller->call("makeywdj_checkinfo", {QString::number(salesTemplate)}).toLongLong(), 0);
}

TEST_P(TemplatesTest, AReceiptDraftSettlesTheDocumentItNames)
{
    const qint64 sale = AddDocument({{"djtype", "批发单"}, {"ifcheck", "true"}});
    const QString first = Call("makeskd_query", {QString::number(sale)});
    // Asking again for the same sale is allowed and gives a second receipt with its own id and
    // number.
    const QString second = Call("makeskd_query", {QString::number(sale)});
    ASSERT_GT(first.toLongLong(), 0) << first.toStdString();
    ASSERT_GT(second.toLongLong(), first.toLongLong());
    for (const QString &id : {first, second}) {
        const db::RowSet receipt = Header(id.toLongLong());
        EXPECT_EQ(receipt[0].text(u"djtype"), "收款单");
        // ysdjid holds the id of the document to be settled; this is how the receipt names it, as
        // it has no lines.
        EXPECT_EQ(receipt[0].integer(u"ysdjid"), sale);
        EXPECT_EQ(receipt[0].text(u"rq"), test::kWorkDate);
        EXPECT_EQ(receipt[0].text(u"ifcheck") + receipt[0].text(u"ifrollback"), "falsefalse");
        EXPECT_TRUE(receipt[0].isNull(u"customerid"));
        EXPECT_EQ(Lines(id.toLongLong()).size(), 0);
    }
    EXPECT_NE(Header(first.toLongLong())[0].text(u"number"), Header(second.toLongLong())[0].text(u"number"));

    // A key that is not a number is refused and makes no receipt, as the count further down
    // confirms.
    EXPECT_EQ(Call("makeskd_query", {"一号"}), "false");
    // The receivables list's right and the receipt's entry right.
    for (const char *rights : {"应收应付查询权限=true|付款单录入权限=true", "收款单录入权限=true"}) {
        // The first clerk may see the list but enter only payments, the second may enter receipts
        // but not see the list. Either right alone is refused.
        auto clerk = Operator(u"店员%1"_s.arg(Count("userinfo")), rights);
        EXPECT_EQ(clerk->call("makeskd_query", {QString::number(sale)}), "对不起，您没有此项操作的权限。") << rights;
    }
    // Still only the two receipts from the start, so the refused calls wrote nothing.
    EXPECT_EQ(Documents("收款单").size(), 2);
    auto cashier = Operator("出纳", "应收应付查询权限=true|收款单录入权限=true");
    EXPECT_GT(cashier->call("makeskd_query", {QString::number(sale)}).toLongLong(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TemplatesTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace templates_test
