// makejhd_query and makedbd_query through the real protocol: drafts of at
// most 170 lines per goods group, in the groups' order, numbered one after
// the other; purchase lines priced, transfer lines not; the entry rights.

#include "tests/server/generators/generators_fixture.h"

namespace stock_query_drafts_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

const QString kPurchaseDone = "系统自动生成的进货单已放入业务草稿中。";

// The tests fill the goods table, send a query as the client would and look at the drafts made
// from its rows. The query has to give the goods' id and the quantity tznumber.
class StockQueryDraftsTest : public test::GeneratorsTest
{
protected:
    // The category decides which draft the goods go to, the purchase price becomes the line's
    // price, and the lower limit serves the queries as the quantity. The category is a QVariant
    // because NULL and empty text are treated differently.
    qint64 Goods(const QVariant &category, double purchasePrice, double lowerLimit)
    {
        return AddRow("goods", {{"class", category}, {"jhprice", purchasePrice}, {"downlimit", lowerLimit}});
    }
    QList<qint64> LineGoods(qint64 document)
    {
        QList<qint64> goods;
        for (const db::Row &line : Lines(document))
            goods << line.integer(u"goodsid");
        return goods;
    }
};

// The statement of a stock-limit alarm as the query window sends it: blank
// lines around it, "group by … having", a final ";".
const QString kAlarm = "\n  select goods.id, goods.downlimit - coalesce(sum(storegoods.kcnumber), 0) as tznumber\n"
                       "  from goods left join storegoods on storegoods.goodsid = goods.id\n"
                       "  group by goods.id, goods.downlimit\n"
                       "  having goods.downlimit - coalesce(sum(storegoods.kcnumber), 0) > 0\n"
                       "  order by goods.id ;  \n";

// The number of goods the alarm finds and the drafts expected from them.
struct LinesCase {
    int goods;
    QList<int> lines; // lines per draft
};

TEST_P(StockQueryDraftsTest, AGroupIsCutIntoDraftsOf170Lines)
{
    // No goods, exactly one full draft, and one line more than fits: 171 gives 170 and 1.
    for (const LinesCase &c : {LinesCase{0, {}}, LinesCase{170, {170}}, LinesCase{171, {170, 1}}}) {
        SCOPED_TRACE(c.goods);
        // Each round starts without goods and documents. The document counter is not reset, so it
        // is read again before each call and the numbers are compared with that value.
        Execute("DELETE FROM goods");
        Execute("DELETE FROM maincheck");
        Execute("DELETE FROM detailcheck");
        for (int i = 0; i < c.goods; ++i)
            Goods("/镜片/单光", 2.5, 2);
        const qint64 counter = DocumentCounter();

        // The reply is the same when the query finds nothing; only the missing draft and the
        // unchanged counter show it.
        EXPECT_EQ(Call("makejhd_query", {kAlarm}), kPurchaseDone);
        const QList<qint64> drafts = Documents("进货单");
        QList<int> lines;
        for (const qint64 draft : drafts)
            lines << Lines(draft).size();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(DocumentCounter(), counter + c.lines.size()); // no number for an empty header
        for (int i = 0; i < drafts.size(); ++i) {
            const db::RowSet header = Header(drafts[i]);
            EXPECT_EQ(header[0].text(u"number").toLongLong(), counter + 1 + i);
            EXPECT_EQ(header[0].text(u"rq"), test::kWorkDate);
            EXPECT_EQ(header[0].text(u"ifcheck") + header[0].text(u"ifrollback"), "falsefalse");
        }
        if (!drafts.isEmpty()) {
            const db::RowSet first = Lines(drafts[0]);
            // These goods have no stock rows, so the alarm asks for 2 - 0 = 2 pieces, and at 2.5
            // each the line is worth 5.
            EXPECT_EQ(first[0].number(u"number"), 2);
            EXPECT_EQ(first[0].number(u"price"), 2.5);
            EXPECT_EQ(first[0].number(u"je"), 5);
        }
    }
}

TEST_P(StockQueryDraftsTest, EachGoodsGroupHasDraftsOfItsOwnInTheGroupsOrder)
{
    // The lower limits give the input order: other, contact lens, lens, frame, no category text,
    // NULL category, unknown goods.
    const qint64 other = Goods("/设备", 100, 1);
    const qint64 contact = Goods("/隐形眼镜/日抛", 30, 2);
    const qint64 lens = Goods("/镜片", 20, 3);
    const qint64 frame = Goods("/镜架/金属", 10, 4);
    const qint64 blank = Goods("", 5, 5);
    // The id is not kept because these goods must not turn up in any draft.
    Goods(QVariant(), 5, 6);
    // The limits 1 to 6 become the quantities and the sort order, and goods 9999, which have no
    // row in goods, come last with 7.
    const QString input = "SELECT id, downlimit AS tznumber FROM goods UNION ALL SELECT 9999 AS id, 7 AS tznumber "
                          "ORDER BY tznumber";

    EXPECT_EQ(Call("makejhd_query", {input}), kPurchaseDone);
    const QList<qint64> purchases = Documents("进货单");
    // The drafts come as frames, lenses, contact lenses and the rest, although the rows arrive in
    // another order. Empty category text belongs to the rest; the goods with a NULL category and
    // the unknown goods get no line.
    ASSERT_EQ(purchases.size(), 4);
    EXPECT_EQ(LineGoods(purchases[0]), QList<qint64>{frame});
    EXPECT_EQ(LineGoods(purchases[1]), QList<qint64>{lens});
    EXPECT_EQ(LineGoods(purchases[2]), QList<qint64>{contact});
    EXPECT_EQ(LineGoods(purchases[3]), (QList<qint64>{other, blank}));
    // The frame's quantity is its limit of 4, and at a price of 10 that makes 40.
    EXPECT_EQ(Lines(purchases[0])[0].number(u"je"), 40);

    EXPECT_EQ(Call("makedbd_query", {input}), "系统自动生成的同价调拨单已放入业务草稿中。");
    const QList<qint64> transfers = Documents("同价调拨单");
    ASSERT_EQ(transfers.size(), 4);
    // The transfer maker groups the same rows in the same way; only its lines differ, with price
    // and amount left NULL.
    EXPECT_EQ(LineGoods(transfers[3]), (QList<qint64>{other, blank}));
    const db::RowSet line = Lines(transfers[0]);
    EXPECT_EQ(line[0].number(u"number"), 4);
    EXPECT_TRUE(line[0].isNull(u"price"));
    EXPECT_TRUE(line[0].isNull(u"je"));
}

TEST_P(StockQueryDraftsTest, RowsWithoutTheQuantityColumnWriteNothing)
{
    Goods("/镜架", 10, 4);
    // The first query lacks tznumber, the second has goodsid where id is expected. Both are
    // refused before any header is written.
    EXPECT_EQ(Call("makejhd_query", {"SELECT id FROM goods"}), "false;");
    EXPECT_EQ(Call("makedbd_query", {"SELECT 1 AS goodsid, 2 AS tznumber"}), "false;");
    EXPECT_EQ(Count("maincheck"), 0);
    // A query that the database itself refuses gets the same reply as one without the needed
    // columns.
    EXPECT_EQ(Call("makejhd_query", {"SELECT id, tznumber FROM nowhere"}), "false;");
}

// The rights an operator is given, and whether the method may run with them.
struct DraftRightCase {
    QString rights;
    QString method;
    bool allowed;
};

TEST_P(StockQueryDraftsTest, TheMakersNeedTheirListsRightAndTheEntryRightOfTheirKinds)
{
    // Each method is tried with one of its rights missing and then with all of them. The stock
    // count makes two kinds of draft and needs the entry rights of both, so 报溢单 alone is not
    // enough.
    const QList<DraftRightCase> cases = {
        {"库存下限报警权限=true|同价调拨单录入权限=true", "makejhd_query", false},
        {"进货单录入权限=true", "makejhd_query", false},
        {"库存下限报警权限=true|进货单录入权限=true", "makejhd_query", true},
        {"库存下限报警权限=true|进货单录入权限=true", "makedbd_query", false},
        {"同价调拨单录入权限=true", "makedbd_query", false},
        {"库存下限报警权限=true|同价调拨单录入权限=true", "makedbd_query", true},
        {"库存盘点权限=true|报溢单录入权限=true", "pypk_qdetail", false},
        {"报溢单录入权限=true|报损单录入权限=true", "pypk_qdetail", false},
        {"库存盘点权限=true|报溢单录入权限=true|报损单录入权限=true", "pypk_qdetail", true},
    };
    // One query has the columns of all three methods, so a refusal cannot come from a missing
    // column. Counted and booked stock are both 0, which is no difference for the stock count.
    const QString input = "SELECT id, 1 AS tznumber, id AS goodsid, 1 AS storeid, 0 AS kcnumber, 0 AS kcmoney, "
                          "0 AS reallynumber FROM goods";
    int n = 0;
    for (const DraftRightCase &c : cases) {
        SCOPED_TRACE(c.rights.toStdString() + " " + c.method.toStdString());
        auto clerk = Operator(u"店员%1"_s.arg(++n), c.rights);
        const QString reply = clerk->call(c.method, {input});
        // Only the refusal for missing rights matters here; any other reply counts as allowed.
        EXPECT_EQ(reply == "对不起，您没有此项操作的权限。", !c.allowed) << reply.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StockQueryDraftsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace stock_query_drafts_test
