// makejhd_checkinfo, makexsd_checkinfo and makejhdd_main through the real
// protocol: documents made from orders start as drafts, deliver the quantities
// to deliver now, keep the order's delivered quantities, and carry the right
// amounts; orders for stock below zero.

#include "tests/server/generators/generators_fixture.h"

namespace order_documents_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Orders are written directly with chosen quantities, then turned into bills by the server. The
// tests compare the new bill with the order and look at what the call changed in the order's own
// lines.
class OrderDocumentsTest : public test::GeneratorsTest
{
protected:
    // The deal amount cjmoney is fixed at 999, which no test's lines add up to, so a bill that
    // copied it from the order would be noticed. The number DD000001 likewise shows whether a bill
    // keeps the order's number or takes a new one.
    qint64 Order(const QString &kind, double prepaid, const QString &state, const QList<QVariantMap> &lines)
    {
        return AddDocument({{"djtype", kind},
                            {"number", "DD000001"},
                            {"rq", "2026-12-01"},
                            {"customerid", 4},
                            {"cjmoney", 999},
                            {"sfmoney", prepaid},
                            {"description", "订单说明"},
                            {"ifcheck", state},
                            {"ifrollback", "false"}},
                           lines);
    }
    // sfnumber is the quantity to deliver now and sfnumberhj the quantity delivered so far. The
    // rate is a QVariant so that a line can also have none (NULL).
    static QVariantMap Line(double price, double ordered, double toDeliver, const QVariant &rate, double delivered = 0)
    {
        return {{"goodsid", 1},          {"price", price}, {"number", ordered},
                {"sfnumber", toDeliver}, {"zk", rate},     {"sfnumberhj", delivered}};
    }
    // The values come in line id order, which is the order in which the test gave the lines.
    QList<double> Delivered(qint64 order)
    {
        QList<double> delivered;
        for (const db::Row &line : Lines(order))
            delivered << line.number(u"sfnumberhj");
        return delivered;
    }
};

TEST_P(OrderDocumentsTest, ASalesOrderGivesAWholesaleDraftWithThePrepaymentAsANote)
{
    // The first line delivers 3 of 5 at 10 with rate 0.9, so 10 * 3 * 0.9 = 27. The second
    // delivers 2 at 4 without a rate, so 8. Together they make the bill's 35.
    const qint64 order = Order("销售订单", 50, "true", {Line(10, 5, 3, 0.9, 1), Line(4, 2, 2, QVariant())});

    const QString made = Call("makexsd_checkinfo", {QString::number(order)});
    ASSERT_GT(made.toLongLong(), 0) << made.toStdString();
    const db::RowSet bill = Header(made.toLongLong());
    EXPECT_EQ(bill[0].text(u"djtype"), "批发单");
    EXPECT_EQ(bill[0].text(u"ifcheck") + bill[0].text(u"ifrollback"), "falsefalse"); // the order was executed
    EXPECT_EQ(bill[0].text(u"number"), "DD000001");
    EXPECT_EQ(bill[0].text(u"rq"), test::kWorkDate);
    EXPECT_EQ(bill[0].number(u"sfmoney"), 0);
    EXPECT_DOUBLE_EQ(bill[0].number(u"cjmoney"), 35); // what this delivery comes to, not the order's deal
    EXPECT_EQ(bill[0].text(u"description"), "订货时已预付50元。");
    EXPECT_EQ(bill[0].integer(u"customerid"), 4);
    const db::RowSet lines = Lines(made.toLongLong());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].number(u"number"), 3);
    EXPECT_DOUBLE_EQ(lines[0].number(u"je"), 27);
    EXPECT_DOUBLE_EQ(lines[1].number(u"je"), 8); // a line without a discount rate is not discounted
    // Each delivery is added to what was delivered before: 1 + 3 = 4 and 0 + 2 = 2. The quantity
    // to deliver now stays in the order as it was.
    EXPECT_EQ(Delivered(order), (QList<double>{4, 2}));
    EXPECT_EQ(Lines(order)[0].number(u"sfnumber"), 3);
}

TEST_P(OrderDocumentsTest, APrepaymentIsWrittenInTheWiresNumberForm)
{
    // The note has no trailing zeros: 12.5 stays 12.5 and 100 has no decimals. With nothing
    // prepaid there is no note, and the order's own description is kept.
    for (const auto &[prepaid, note] : QList<std::pair<double, QString>>{
             {12.5, "订货时已预付12.5元。"}, {100, "订货时已预付100元。"}, {0, "订单说明"}}) {
        const qint64 order = Order("零售订单", prepaid, "false", {Line(10, 1, 1, 1)});
        const QString made = Call("makexsd_checkinfo", {QString::number(order)});
        EXPECT_EQ(Header(made.toLongLong())[0].text(u"description"), note);
        EXPECT_EQ(Header(made.toLongLong())[0].text(u"djtype"), "零售单");
    }
}

TEST_P(OrderDocumentsTest, APurchaseOrderGivesANewlyNumberedBillWorthItsLines)
{
    // The first line is worth 10 * 3 = 30 whatever its rate of 0.5 says. The second has nothing to
    // deliver now but still gets a line in the bill, with quantity and amount 0.
    const qint64 order = Order("进货订单", 20, "false", {Line(10, 5, 3, 0.5), Line(4, 2, 0, 1, 2)});

    const QString first = Call("makejhd_checkinfo", {QString::number(order)});
    // An order can be received more than once. Each call makes a bill of its own with a higher id
    // and another number.
    const QString second = Call("makejhd_checkinfo", {QString::number(order)});
    ASSERT_GT(first.toLongLong(), 0) << first.toStdString();
    ASSERT_GT(second.toLongLong(), first.toLongLong());
    const db::RowSet bill = Header(first.toLongLong());
    EXPECT_EQ(bill[0].text(u"djtype"), "进货单");
    EXPECT_NE(bill[0].text(u"number"), "DD000001");
    EXPECT_NE(bill[0].text(u"number"), Header(second.toLongLong())[0].text(u"number"));
    EXPECT_EQ(bill[0].number(u"cjmoney"), 30); // what the lines are worth, not the order's deal
    EXPECT_EQ(bill[0].number(u"sfmoney"), 20);
    EXPECT_EQ(bill[0].text(u"description"), "订单说明");
    EXPECT_EQ(bill[0].text(u"ifcheck"), "false");
    const db::RowSet lines = Lines(first.toLongLong());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].number(u"je"), 30); // purchases ignore the discount rate
    EXPECT_EQ(lines[1].number(u"number"), 0);
    EXPECT_EQ(lines[1].number(u"je"), 0);
    // Both calls count: 0 + 3 + 3 = 6, which the ordered quantity of 5 does not limit, and 2 + 0 +
    // 0 = 2.
    EXPECT_EQ(Delivered(order), (QList<double>{6, 2}));
}

// One call of a method on an order of the given kind, with the kind of bill expected from it.
struct KindCase {
    QString method;
    QString orderKind;
    QString made; // the kind made, or empty when refused
};

TEST_P(OrderDocumentsTest, EachMethodTakesOnlyItsOrders)
{
    // Besides the other side's orders, the refused kinds include finished bills and 销售订单模板. The
    // latter begins with an accepted kind, so the whole kind has to match and not just its
    // beginning.
    const QList<KindCase> cases = {
        {"makejhd_checkinfo", "进货订单", "进货单"}, {"makejhd_checkinfo", "销售订单", ""},
        {"makejhd_checkinfo", "进货单", ""},         {"makexsd_checkinfo", "销售订单", "批发单"},
        {"makexsd_checkinfo", "零售订单", "零售单"}, {"makexsd_checkinfo", "进货订单", ""},
        {"makexsd_checkinfo", "批发单", ""},         {"makexsd_checkinfo", "销售订单模板", ""},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE((c.method + " " + c.orderKind).toStdString());
        const qint64 order = Order(c.orderKind, 0, "false", {Line(1, 1, 1, 1)});
        const QString reply = Call(c.method, {QString::number(order)});
        if (c.made.isEmpty()) {
            EXPECT_EQ(reply, "false");
            // A refused call must not count a delivery in the order either.
            EXPECT_EQ(Delivered(order), QList<double>{0});
        } else {
            EXPECT_EQ(Header(reply.toLongLong())[0].text(u"djtype"), c.made);
        }
    }
    // An id that no document has and a key that is not a number get the same reply as a wrong
    // kind.
    EXPECT_EQ(Call("makejhd_checkinfo", {"99999"}), "false");
    EXPECT_EQ(Call("makexsd_checkinfo", {"x"}), "false");
}

TEST_P(OrderDocumentsTest, StockBelowZeroIsOrderedAndReceived)
{
    // With no stock below zero the reply is false and no empty order is left behind.
    EXPECT_EQ(Call("makejhdd_main"), "false");
    EXPECT_EQ(Count("maincheck"), 0);

    // Two of the three rows are below zero, both for goods 1 but in different stores. They give
    // two lines, 4 and 2.5, and are not added up to 6.5; the row with stock 3 gives none.
    AddRow("storegoods", {{"goodsid", 1}, {"storeid", 1}, {"kcnumber", -4}});
    AddRow("storegoods", {{"goodsid", 2}, {"storeid", 1}, {"kcnumber", 3}});
    AddRow("storegoods", {{"goodsid", 1}, {"storeid", 2}, {"kcnumber", -2.5}});
    const QString order = Call("makejhdd_main");
    ASSERT_GT(order.toLongLong(), 0) << order.toStdString();
    const db::RowSet header = Header(order.toLongLong());
    EXPECT_EQ(header[0].text(u"djtype"), "进货订单");
    EXPECT_EQ(header[0].text(u"rq"), test::kWorkDate);
    EXPECT_EQ(header[0].text(u"ifcheck") + header[0].text(u"ifrollback"), "falsefalse");
    const db::RowSet lines = Lines(order.toLongLong());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].number(u"number"), 4);
    EXPECT_EQ(lines[0].number(u"sfnumber"), 4);
    EXPECT_EQ(lines[1].number(u"number"), 2.5);
    // The order leaves the price open as NULL, not 0.
    EXPECT_TRUE(lines[1].isNull(u"price"));

    // The order just made can be received as it is, because its lines already carry the quantity
    // to deliver now.
    const QString received = Call("makejhd_checkinfo", {order});
    const db::RowSet receivedLines = Lines(received.toLongLong());
    ASSERT_EQ(receivedLines.size(), 2);
    EXPECT_EQ(receivedLines[1].number(u"number"), 2.5);

    // A write that fails is a failure, not "nothing to order".
    const qint64 orders = Count("maincheck");
    // While detailcheck is away no order line can be stored. The count of headers afterwards has
    // to be the old one, so a failed call leaves no order without lines.
    db_->executeDirect("ALTER TABLE detailcheck RENAME TO detailcheck_away");
    EXPECT_EQ(Call("makejhdd_main"), "操作失败。");
    db_->executeDirect("ALTER TABLE detailcheck_away RENAME TO detailcheck");
    EXPECT_EQ(Count("maincheck"), orders);
}

// An empty orderKind stands for a method that is called without an order.
struct OrderRightCase {
    QString method;
    QString right;
    QString orderKind;
};

TEST_P(OrderDocumentsTest, OrdersNeedTheRightsOfTheirCommands)
{
    // makejhdd_main needs something to order; without this row it would answer false even to an
    // operator with the right, and the last check would fail.
    AddRow("storegoods", {{"goodsid", 1}, {"storeid", 1}, {"kcnumber", -1}});
    const QList<OrderRightCase> cases = {
        {"makejhd_checkinfo", "进货订货收货权限", "进货订单"},
        {"makexsd_checkinfo", "销售订货发货权限", "销售订单"},
        {"makejhdd_main", "进货订货权限", ""},
    };
    int n = 0;
    for (const OrderRightCase &c : cases) {
        SCOPED_TRACE(c.method.toStdString());
        // Each case gets a fresh order, which both operators then use: the refused call first, the
        // allowed one after it.
        const QStringList args = c.orderKind.isEmpty()
                                     ? QStringList{}
                                     : QStringList{QString::number(Order(c.orderKind, 0, "false", {Line(1, 1, 1, 1)}))};
        // The rights to enter purchase and sales bills do not replace the right of the command
        // itself. The number is raised here once and used again below, so that the two operators
        // of a case share it.
        auto without = Operator(u"无权%1"_s.arg(++n), c.right + "=false|进货单录入权限=true|销售单录入权限=true");
        EXPECT_EQ(without->call(c.method, args), "对不起，您没有此项操作的权限。");
        auto with = Operator(u"有权%1"_s.arg(n), c.right + "=true");
        // A reply that is no number converts to 0, so this accepts only the id of a new document.
        EXPECT_GT(with->call(c.method, args).toLongLong(), 0);
    }
}

// Every test above runs once for each database engine in the list, with the engine in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, OrderDocumentsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace order_documents_test
