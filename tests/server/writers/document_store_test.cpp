// writecheckinfo through the real protocol: new retail customers and card
// data, the cash default, the partner's class, line ids, audited documents,
// the entry and discount rights, the sales scope, and what may be deleted.

#include "tests/support/server_method_test.h"

namespace document_store_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::Fields;

// Maps an entry name to the document kind stored in djtype, so 零售单录入 gives 零售单. The last two
// characters go without a check, so the argument must carry the suffix.
QString KindOf(const QString &entry)
{
    return entry.chopped(2); // less "录入"
}

// Saves in these tests go through Store, and Add is its short form for a new document saved by
// admin_. Deletes call the method directly, because they need only the action and the key.
class DocumentStoreTest : public test::ServerMethodTest
{
protected:
    // Packs the lines into the single text argument that writecheckinfo takes for them.
    static QString Lines(const QList<FieldValueList> &lines) { return WriteDetailLineList(lines); }
    // A sales line of one goods: quantity, price and amount.
    static FieldValueList Line(const QString &number, const QString &price, const QString &je,
                               const QString &zk = u"1"_s)
    {
        // The amount is passed in, not computed, so that a case can let it disagree with the
        // discount: price 100 with amount 85 and zk 1 states no discount but gives one.
        return {{"goodsid", "1"}, {"number", number}, {"price", price}, {"zk", zk}, {"je", je}};
    }
    // A new document goes with key 0, a change with the id of the stored one. The reply is text:
    // the document's id when saved, otherwise "false" or a message. Callers test toLongLong() > 0,
    // which works because text that is not a number converts to 0.
    QString Store(remote::Client &client, const QString &entry, const QString &dotype, const QString &key,
                  const QString &header, const QString &lines, bool autoNumber = false, bool customerAutoNumber = false)
    {
        // The protocol carries text only, so both flags travel as the words true and false. The
        // order of the seven arguments is fixed.
        return client.call("writecheckinfo", {entry, dotype, key, header, lines, autoNumber ? "true" : "false",
                                              customerAutoNumber ? "true" : "false"});
    }
    QString Add(const QString &entry, const QString &header, const QString &lines)
    {
        return Store(*admin_, entry, "添加", "0", header, lines);
    }
    // Reads the last id handed out for a table, not the next free one. Comparing it before and
    // after a call shows whether the call used up ids.
    qint64 CounterOf(const QString &name)
    {
        return Number("SELECT f_value FROM systemset WHERE mkey = '标识' AND name = ?", {name});
    }
};

TEST_P(DocumentStoreTest, ARetailBillMakesItsNewCustomer)
{
    Execute("UPDATE systemset SET f_value = 'LS' WHERE name = '零售客户自动编号前缀'");
    // Several items are sent to be overruled: the runner, the audited flag and the hand-typed
    // customer number. Customer id 0 together with a name asks for a new customer, and the empty
    // subject with 180 paid calls for the cash default.
    const QString header = Fields({{"djtype", "零售单"},
                                   {"rq", "2026-12-14"},
                                   {"customerid", "0"},
                                   {"subjectid", ""},
                                   {"cjmoney", "180"},
                                   {"sfmoney", "180"},
                                   {"runner", "冒名者"},
                                   {"ifcheck", "true"},
                                   {"khdh", "010-1234"},
                                   {"khsr", "01-31"},
                                   {"ABC72", "远视"},
                                   {"yt", ""},
                                   {"khnumber", "手填号"},
                                   {"khname", "新顾客"}});
    // The first flag numbers the bill, the second the customer. The lines come to 1 × 100 + 2 × 40
    // = 180, the amount in the header.
    const QString id = Store(*admin_, "零售单录入", "添加", "0", header,
                             Lines({Line("1", "100", "100"), Line("2", "40", "80")}), true, true);
    ASSERT_GT(id.toLongLong(), 0) << id.toStdString();

    const db::RowSet bill = Rows("SELECT customerid, subjectid, runner, ifcheck, ifrollback, number FROM maincheck "
                                 "WHERE id = ?",
                                 {id});
    // The subject was sent empty while sfmoney is 180, so the save filled in cash. The second bill
    // below pays 0 and keeps its subject empty.
    EXPECT_EQ(bill[0].integer(u"subjectid"), Number("SELECT id FROM subject WHERE name = '现金'"));
    EXPECT_EQ(bill[0].text(u"runner"), "超级用户"); // who saved is the logged-in operator
    EXPECT_EQ(bill[0].text(u"ifcheck") + bill[0].text(u"ifrollback"), "falsefalse"); // a draft until audited
    EXPECT_EQ(bill[0].text(u"number"), "000001");

    const db::RowSet customer = Rows("SELECT id, number, name, class, iffc, ifhf, lxphone, Birthday, ABC72, ysmoney "
                                     "FROM customer");
    // Stops the test here if there is no customer, since the checks below index the first row.
    // More than one would mean that the save made duplicates.
    ASSERT_EQ(customer.size(), 1);
    EXPECT_EQ(bill[0].integer(u"customerid"), customer[0].integer(u"id"));
    // The prefix set above plus a six-digit number replaces the typed 手填号. The bill's own number
    // has no such prefix.
    EXPECT_EQ(customer[0].text(u"number"), "LS000001");
    EXPECT_EQ(customer[0].text(u"name") + customer[0].text(u"class"), "新顾客/零售客户");
    EXPECT_EQ(customer[0].text(u"iffc") + customer[0].text(u"ifhf"), "是是");
    // The card items arrive under other names than their columns: khdh lands in lxphone and khsr
    // in Birthday, while ABC72 keeps its name.
    EXPECT_EQ(customer[0].text(u"lxphone") + customer[0].text(u"Birthday") + customer[0].text(u"ABC72"),
              "010-123401-31远视");
    // The balance was not sent, yet it must hold a value: in SQL, adding to NULL gives NULL again,
    // so a later posting would be lost.
    EXPECT_FALSE(customer[0].isNull(u"ysmoney"));

    const db::RowSet lines = Rows("SELECT id, checkid FROM detailcheck ORDER BY id");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].integer(u"id"), lines[0].integer(u"id") + 1);
    EXPECT_EQ(lines[0].text(u"checkid"), id);
    // The counter must end on the id of the last line, or the next save would hand out an id
    // already in use.
    EXPECT_EQ(CounterOf("detailcheck"), lines[1].integer(u"id"));

    // The next bill of that customer keeps its card data up to date, not emptied.
    const QString next = Fields({{"djtype", "零售单"},
                                 {"customerid", customer[0].text(u"id")},
                                 {"sfmoney", "0"},
                                 {"khdh", ""},
                                 {"khsr", "02-01"}});
    // The phone is sent empty and the birthday changed, so one reply shows both rules: 010-1234
    // stays and 01-31 becomes 02-01.
    const QString second = Add("零售单录入", next, Lines({Line("1", "10", "10")}));
    ASSERT_GT(second.toLongLong(), 0);
    EXPECT_EQ(Text("SELECT lxphone || '/' || Birthday FROM customer"), "010-1234/02-01");
    EXPECT_EQ(Text("SELECT subjectid FROM maincheck WHERE id = ?", {second}), ""); // nothing paid: no cash default
}

// A kind that settles with customers or with suppliers is saved only with a partner of its side:
// the clerk learns it at the save, before any audit.
TEST_P(DocumentStoreTest, APartnerOfAClassTheKindDoesNotTakeIsRefusedAtTheSave)
{
    // Fixed ids let the cases name a partner by number: 1 is a supplier, 2 a wholesale customer, 3
    // neither of the two.
    Execute("INSERT INTO customer (id, number, name, class) VALUES (1, 'G01', '甲供货商', '/供货商')");
    Execute("INSERT INTO customer (id, number, name, class) VALUES (2, 'W01', '乙商行', '/批发客户')");
    Execute("INSERT INTO customer (id, number, name, class) VALUES (3, 'X01', '街道办', '/其它')");
    // The entry and the kind are separate because they may differ: 进货订单 is saved here under 进货单录入
    // and is named in the refusal by its own kind. A template is judged like its document, and the
    // message for 批发单模板 speaks of 批发单.
    const struct Case {
        const char *entry;
        const char *kind;
        int partner;
        QString reply; // empty: saved
    } cases[] = {
        {"销售退货单录入", "销售退货单", 1, "往来单位【甲供货商】是供货商，销售退货单只能选择客户。"},
        {"收款单录入", "收款单", 3, "往来单位【街道办】不是客户，收款单只能选择客户。"},
        {"付款单录入", "付款单", 2, "往来单位【乙商行】是批发客户，付款单只能选择供货商。"},
        {"进货单录入", "进货订单", 2, "往来单位【乙商行】是批发客户，进货订单只能选择供货商。"},
        {"批发单录入", "批发单模板", 1, "往来单位【甲供货商】是供货商，批发单只能选择客户。"},
        {"销售退货单录入", "销售退货单", 2, {}},
        {"付款单录入", "付款单", 1, {}},
        {"借出单录入", "借出单", 1, {}},  // lending moves no balance: any partner
        {"收款单录入", "收款单", 99, {}}, // a partner that is gone is the audit's to refuse
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Taken afresh for each case, since the accepted cases add documents as the loop goes on.
        const qint64 before = Count("maincheck");
        const QString reply = Add(c.entry, Fields({{"djtype", c.kind}, {"customerid", QString::number(c.partner)}}),
                                  Lines({Line("1", "10", "10")}));
        if (c.reply.isEmpty()) {
            EXPECT_GT(reply.toLongLong(), 0) << reply.toStdString();
        } else {
            EXPECT_EQ(reply, c.reply);
            EXPECT_EQ(Count("maincheck"), before);
        }
    }
    // A change to a partner of the other side is refused and keeps the stored document.
    const QString id =
        Add("收款单录入", Fields({{"djtype", "收款单"}, {"customerid", "2"}}), Lines({Line("1", "1", "1")}));
    // The header carries only the new partner and no djtype, so the check must work without the
    // kind being sent again.
    EXPECT_EQ(Store(*admin_, "收款单录入", "修改", id, Fields({{"customerid", "1"}}), Lines({Line("1", "1", "1")})),
              "往来单位【甲供货商】是供货商，收款单只能选择客户。");
    EXPECT_EQ(Number("SELECT customerid FROM maincheck WHERE id = ?", {id}), 2);
}

TEST_P(DocumentStoreTest, AChangeReplacesTheLinesAndRefusesAuditedDocuments)
{
    const QString id = Add("进货单录入", Fields({{"djtype", "进货单"}, {"description", "首次"}, {"subjectid", "1"}}),
                           Lines({Line("1", "1", "1"), Line("2", "1", "2"), Line("3", "1", "3")}));
    // Read after the first save, so it is the id of the third line. The ids expected below are
    // counted from it.
    const qint64 lastLine = CounterOf("detailcheck");

    // An empty item clears its column on a change.
    EXPECT_EQ(Store(*admin_, "进货单录入", "修改", id, Fields({{"description", ""}, {"subjectid", ""}, {"zy", "改"}}),
                    Lines({Line("5", "1", "5"), Line("6", "1", "6")})),
              id);
    // Two lines replace three. They get new ids, lastLine + 1 and lastLine + 2, and the old ids
    // are not used again.
    const db::RowSet lines = Rows("SELECT id, number FROM detailcheck WHERE checkid = ? ORDER BY id", {id});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].integer(u"id"), lastLine + 1);
    EXPECT_EQ(lines[1].number(u"number"), 6);
    // COALESCE would show a NULL description as the word null, so the bare 改 proves that a cleared
    // text column holds an empty text. The number column subjectid is cleared to NULL instead.
    EXPECT_EQ(Text("SELECT COALESCE(description, 'null') || zy FROM maincheck WHERE id = ?", {id}), "改");
    EXPECT_TRUE(Rows("SELECT subjectid FROM maincheck WHERE id = ?", {id})[0].isNull(u"subjectid"));

    // Audited: nothing changes, counters included.
    Execute("UPDATE maincheck SET ifcheck = 'true' WHERE id = ?", {id});
    EXPECT_EQ(Store(*admin_, "进货单录入", "修改", id, Fields({{"zy", "再改"}}), Lines({Line("9", "1", "9")})),
              "false");
    EXPECT_EQ(Text("SELECT zy FROM maincheck WHERE id = ?", {id}), "改");
    EXPECT_EQ(Count("detailcheck", "checkid = ?", {id}), 2);
    // Still the two ids taken by the accepted change. The refused one carried a line as well, so
    // the refusal must come before any id is drawn.
    EXPECT_EQ(CounterOf("detailcheck"), lastLine + 2);

    // A change of a document that is gone makes no row.
    EXPECT_EQ(Store(*admin_, "进货单录入", "修改", "777", Fields({{"zy", "x"}}), ""), "false");
    EXPECT_EQ(Count("maincheck", "id = 777"), 0);
}

TEST_P(DocumentStoreTest, SalesDiscountsFollowTheOperatorsRight)
{
    // The last argument is the lowest discount this operator may give. The second operator may
    // enter sales but has no discount right at all.
    auto limited = Operator("限九折", "销售单录入权限=true|销售订货权限=true|销售打折权限=true", "0.9");
    auto noRight = Operator("不打折", "销售单录入权限=true");
    struct DiscountCase {
        remote::Client *client;
        const char *entry;
        FieldValueList line;
        const char *expected; // nullptr: stored
    };
    // Both the stated discount and the one the amount implies count. 160 / (2 × 100) is 0.8 and
    // refused; 85 / 100 is 0.85 and refused although zk says 1; 89.97 / 100 is 0.8997, only 0.0003
    // below 0.9, and passes. A zk of 0 counts as not given. With price 0 the amount shows nothing,
    // so zk 0.5 decides alone. A factor above 1, such as 1.2, is no discount.
    const QList<DiscountCase> cases = {
        {limited.get(), "零售单录入", Line("2", "100", "160", "0.8"), "对不起，您所能打的最低折扣是：0.9。"},
        {limited.get(), "销售订单录入", Line("1", "100", "85", "1"), "对不起，您所能打的最低折扣是：0.9。"},
        {limited.get(), "批发单录入", Line("1", "100", "89.97", "0.9"), nullptr}, // within a thousandth
        {noRight.get(), "批发单录入", Line("1", "100", "95", "0.95"), "对不起，您没有销售打折的权限。"},
        {noRight.get(), "零售单录入", Line("1", "100", "100", "0"), nullptr}, // a layout without a discount column
        {noRight.get(), "零售单录入", Line("0", "0", "0", "0"), nullptr},
        {noRight.get(), "零售单录入", Line("1", "0", "0", "0.5"), "对不起，您没有销售打折的权限。"},
        {noRight.get(), "零售单录入", Line("1", "100", "120", "1.2"), nullptr},
        {admin_.get(), "零售单录入", Line("2", "100", "160", "0.8"), nullptr}, // the super user's discount is free
    };
    for (const DiscountCase &c : cases) {
        const QString header = Fields({{"djtype", KindOf(c.entry)}, {"sfmoney", "0"}});
        const QString reply = Store(*c.client, c.entry, "添加", "0", header, Lines({c.line}));
        if (c.expected)
            EXPECT_EQ(reply, c.expected) << c.entry << " " << c.line.toWire().toStdString();
        else
            EXPECT_GT(reply.toLongLong(), 0) << c.entry << " " << reply.toStdString();
    }
    // The five cases without an expected message were stored, and the four refused ones left
    // nothing behind.
    EXPECT_EQ(Count("maincheck"), 5);

    // A change is checked as well, and a draft of another kind cannot carry a sales discount past it.
    const QString draft =
        Store(*limited, "零售单录入", "添加", "0", Fields({{"djtype", "零售单"}}), Lines({Line("1", "9", "9")}));
    // The draft was saved at full price. The change asks 5 for a price of 10, a discount of 0.5,
    // and leaves zk at its default of 1, so the amount alone gives it away.
    EXPECT_EQ(
        Store(*limited, "零售单录入", "修改", draft, Fields({{"djtype", "零售单"}}), Lines({Line("1", "10", "5")})),
        "对不起，您所能打的最低折扣是：0.9。");
}

TEST_P(DocumentStoreTest, OnlyTheEntryRightOfTheKindStoresAndDeletes)
{
    // This operator holds purchase rights only, so whatever touches a retail bill below must fail.
    auto clerk = Operator("进货员", "进货单录入权限=true|进货订货权限=true");
    const QString purchase =
        Store(*clerk, "进货单录入", "添加", "0", Fields({{"djtype", "进货单"}}), Lines({Line("1", "2", "2")}));
    ASSERT_GT(purchase.toLongLong(), 0);
    EXPECT_EQ(Text("SELECT runner FROM maincheck WHERE id = ?", {purchase}), "进货员");
    // The lines are empty here: a document without lines is accepted.
    EXPECT_GT(Store(*clerk, "进货订单录入", "添加", "0", Fields({{"djtype", "进货订单"}}), "").toLongLong(), 0);
    EXPECT_EQ(Store(*clerk, "零售单录入", "添加", "0", Fields({{"djtype", "零售单"}}), ""), "false");
    // The kind written counts as well as the entry sent.
    EXPECT_EQ(Store(*clerk, "进货单录入", "添加", "0", Fields({{"djtype", "零售单"}}), ""), "false");

    const QString sale = Add("零售单录入", Fields({{"djtype", "零售单"}}), Lines({Line("1", "2", "2")}));
    // The entry and the kind written are both ones the clerk may use. Only the stored kind, a
    // retail bill, can refuse this change, which would otherwise turn someone's sale into a
    // purchase.
    EXPECT_EQ(Store(*clerk, "进货单录入", "修改", sale, Fields({{"djtype", "进货单"}}), ""), "false");
    // A delete names no entry, so the right has to be judged by the kind of the stored document.
    EXPECT_EQ(clerk->call("writecheckinfo", {"", "删除", sale, "", "", "", ""}), "false");
    EXPECT_EQ(Count("detailcheck", "checkid = ?", {sale}), 1);
    EXPECT_EQ(clerk->call("writecheckinfo", {"", "删除", purchase, "", "", "", ""}), "true");
    // Counts cannot be negative, so a sum of 0 means that the document and its lines are both
    // gone.
    EXPECT_EQ(Count("maincheck", "id = ?", {purchase}) + Count("detailcheck", "checkid = ?", {purchase}), 0);
}

TEST_P(DocumentStoreTest, TemplatesAndOrdersNeedOnlyTheirOwnRights)
{
    // Both are entered under a document's entry name, whose right they need not hold.
    auto planner = Operator("计划员", "业务模板管理权限=true");
    const QString plan =
        Store(*planner, "进货单录入", "添加", "0", Fields({{"djtype", "进货单模板"}}), Lines({Line("1", "2", "2")}));
    ASSERT_GT(plan.toLongLong(), 0) << plan.toStdString();
    EXPECT_EQ(Store(*planner, "进货单录入", "修改", plan, Fields({{"djtype", "进货单模板"}}), ""), plan);
    // The stored template is the planner's to change, but the change would make it a real purchase
    // document, and that needs the purchase right.
    EXPECT_EQ(Store(*planner, "进货单录入", "修改", plan, Fields({{"djtype", "进货单"}}), ""), "false");
    EXPECT_EQ(planner->call("writecheckinfo", {"", "删除", plan, "", "", "", ""}), "true");

    // The receiving right alone is enough to save a purchase order, though not the purchase
    // document tried afterwards.
    auto receiver = Operator("收货员", "进货订货收货权限=true");
    const QString order = Store(*receiver, "进货订单录入", "添加", "0", Fields({{"djtype", "进货订单"}}), "");
    EXPECT_GT(order.toLongLong(), 0) << order.toStdString();
    EXPECT_EQ(Store(*receiver, "进货单录入", "添加", "0", Fields({{"djtype", "进货单"}}), ""), "false");
}

TEST_P(DocumentStoreTest, TheSalesScopeKeepsOperatorsToTheirBills)
{
    // Both sales rights are granted to each operator, so a refusal below can come from the scope
    // alone.
    const QString rights = "销售单录入权限=true|销售订货权限=true";
    struct ScopeCase {
        QString scope;
        QString refusedRetail;    // the reply to a retail bill or order; empty: stored
        QString refusedWholesale; // the reply to a wholesale bill or sales order
    };
    const QString noRetail = "对不起，您没有零售的权限。", noWholesale = "对不起，您没有批发的权限。";
    // An empty scope and 全部 restrict nothing. The other two each shut out the opposite side,
    // orders included.
    const QList<ScopeCase> cases = {{"批发", noRetail, ""}, {"零售", "", noWholesale}, {"", "", ""}, {"全部", "", ""}};
    int n = 0;
    for (const ScopeCase &c : cases) {
        SCOPED_TRACE(c.scope.toStdString());
        const QString name = u"营业员%1"_s.arg(++n);
        auto clerk = Operator(name, rights);
        // The scope is written after the operator's client exists, and the saves that follow must
        // already obey it.
        Execute("UPDATE userinfo SET sell = ? WHERE id = ?", {c.scope, OperatorId(name)});
        for (const char *entry : {"零售单录入", "零售订单录入", "批发单录入", "销售订单录入"}) {
            const bool retail = QString(entry).startsWith("零售");
            const QString expected = retail ? c.refusedRetail : c.refusedWholesale;
            const QString reply = Store(*clerk, entry, "添加", "0", Fields({{"djtype", KindOf(entry)}}), "");
            if (expected.isEmpty())
                EXPECT_GT(reply.toLongLong(), 0) << entry << " " << reply.toStdString();
            else
                EXPECT_EQ(reply, expected) << entry;
        }
    }
    // The two narrow scopes store 2 of the 4 entries each and the two open ones store 4 each: 2 +
    // 2 + 4 + 4 = 12.
    EXPECT_EQ(Count("maincheck"), 12);

    // A stored retail bill stays out of a wholesale operator's reach, whatever the change writes.
    const QString sale = Add("零售单录入", Fields({{"djtype", "零售单"}}), "");
    auto wholesaler = Operator("批发员", rights);
    Execute("UPDATE userinfo SET sell = '批发' WHERE name = '批发员'");
    // The entry and the new kind both lie within the wholesale scope, so the refusal rests on the
    // stored bill being retail. Otherwise a change of kind would be a way around the scope.
    EXPECT_EQ(Store(*wholesaler, "批发单录入", "修改", sale, Fields({{"djtype", "批发单"}}), ""), noRetail);
    EXPECT_EQ(Text("SELECT djtype FROM maincheck WHERE id = ?", {sale}), "零售单");

    // The super user has no scope.
    Execute("UPDATE userinfo SET sell = '批发' WHERE id = 1");
    EXPECT_GT(Add("零售单录入", Fields({{"djtype", "零售单"}}), "").toLongLong(), 0);
}

TEST_P(DocumentStoreTest, PostedDocumentsAreNotDeleted)
{
    struct DeleteCase {
        const char *djtype;
        const char *ifcheck;
        const char *ifrollback;
        const char *expected;
    };
    // Either flag is enough to keep a purchase or a retail bill, even the rollback flag without
    // the audit flag. An audited order may still be deleted, and an empty rollback flag counts as
    // not set.
    const QList<DeleteCase> cases = {
        {"进货单", "false", "false", "true"},  {"进货单", "true", "false", "false"},
        {"零售单", "true", "true", "false"},   {"零售单", "false", "true", "false"},
        {"销售订单", "true", "false", "true"}, {"进货单模板", "false", "", "true"},
    };
    for (const DeleteCase &c : cases) {
        // The rows go straight into the tables, because a save through the protocol stores a draft
        // and could not set up these flags.
        const qint64 id =
            AddRow("maincheck", {{"djtype", c.djtype}, {"ifcheck", c.ifcheck}, {"ifrollback", c.ifrollback}});
        AddRow("detailcheck", {{"checkid", id}});
        EXPECT_EQ(Call("writecheckinfo", {"", "删除", QString::number(id), "", "", "", ""}), c.expected) << c.djtype;
        // The single line must share the fate of its document: gone after a delete, still there
        // after a refusal.
        EXPECT_EQ(Count("detailcheck", "checkid = ?", {id}), QString(c.expected) == "true" ? 0 : 1) << c.djtype;
    }
}

// Runs each test once per database engine, so the SQL written in the tests has to be valid on all
// of them.
INSTANTIATE_TEST_SUITE_P(Engines, DocumentStoreTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace document_store_test
