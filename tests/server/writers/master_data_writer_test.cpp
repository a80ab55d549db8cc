// writeBaseinfo through the real protocol: stock rows of new goods and stores,
// the delete refusals, the balance columns that a record never writes, the
// member-level right, the entries it serves, the partners' rights and the
// categories each kind may lie under.

#include "platform/remote/remote_error.h"
#include "tests/support/server_method_test.h"

#include <QCoreApplication>
#include <functional>
#include <thread>

namespace master_data_writer_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::Fields;

// The helpers fix the argument order of writeBaseinfo: entry, action, key, record, numbering flag.
// An add or a change answers the record's id, a delete answers "true", and a refusal answers
// "false" or a message.
class MasterDataWriterTest : public test::ServerMethodTest
{
protected:
    // A new record goes with key 0. With autoNumber set, the server picks the number and ignores
    // the one in the record.
    QString Add(const QString &entry, const QString &data1, bool autoNumber = false)
    {
        return Call("writeBaseinfo", {entry, "添加", "0", data1, autoNumber ? "true" : "false"});
    }
    // Only the items in data1 are sent, and columns left out keep their values, so a test can
    // change one field at a time.
    QString Change(const QString &entry, qint64 id, const QString &data1)
    {
        return Call("writeBaseinfo", {entry, "修改", QString::number(id), data1, "false"});
    }
    QString Delete(const QString &entry, qint64 id)
    {
        return Call("writeBaseinfo", {entry, "删除", QString::number(id), "", "false"});
    }
    // Store and non-service goods pairs without exactly one stock row.
    qint64 PairsWithoutOneStockRow()
    {
        // Pairs each store with each goods and counts the stock rows of the pair, so a missing row
        // and a duplicate both show up. The test for NULL is needed because NULL NOT LIKE gives
        // NULL, which would drop goods without a class from the check.
        return Number(
            "SELECT COUNT(*) FROM store, goods WHERE (goods.class IS NULL OR goods.class NOT LIKE '/服务项目%') "
            "AND (SELECT COUNT(*) FROM storegoods WHERE storegoods.storeid = store.id "
            "AND storegoods.goodsid = goods.id) <> 1");
    }
};

TEST_P(MasterDataWriterTest, NewGoodsGetAStockRowPerStore)
{
    // The stores are inserted directly, so no stock row exists before the goods are added and the
    // rows found later come from that one call.
    for (const char *name : {"总店", "一店", "二店"})
        AddRow("store", {{"name", name}, {"class", "1"}});
    Execute("UPDATE systemset SET f_value = 'SP' WHERE mkey = '自动编号配置' AND name = '商品自动编号前缀'");

    // The record carries a preview number and a purchase price that the server must not take over;
    // the sale price is an ordinary field.
    const QString reply = Add("商品录入",
                              Fields({{"id", "0"},
                                      {"number", "预览"},
                                      {"name", "镜布"},
                                      {"class", "/其它"},
                                      {"lsprice", "5"},
                                      {"jhprice", "3"}}),
                              true);
    ASSERT_GT(reply.toLongLong(), 0) << reply.toStdString();
    const db::RowSet goods = Rows("SELECT number, jhprice, price2 FROM goods WHERE id = ?", {reply});
    EXPECT_EQ(goods[0].text(u"number"), "SP000001");
    EXPECT_EQ(goods[0].number(u"jhprice"), 0); // posting keeps the last purchase price
    EXPECT_FALSE(goods[0].isNull(u"price2"));  // floats not sent start at 0

    // Reading in id order makes the rows comparable with the run of ids that the writer drew from
    // the counter.
    const db::RowSet stock = Rows("SELECT id, storeid, kcnumber, qckcmoney, reallynumber, ifcheck FROM storegoods "
                                  "WHERE goodsid = ? ORDER BY id",
                                  {reply});
    ASSERT_EQ(stock.size(), 3);
    for (qsizetype i = 0; i < stock.size(); ++i) {
        EXPECT_EQ(stock[i].integer(u"id"), stock[0].integer(u"id") + i); // consecutive ids
        EXPECT_EQ(stock[i].number(u"kcnumber") + stock[i].number(u"qckcmoney") + stock[i].number(u"reallynumber"), 0);
        // The flag of a new stock row is one blank, not an empty text.
        EXPECT_EQ(stock[i].text(u"ifcheck"), " ");
    }
    // The counter ends on the last of the three ids, so the next stock row cannot collide with
    // them.
    EXPECT_EQ(Text("SELECT f_value FROM systemset WHERE mkey = '标识' AND name = 'storegoods'"),
              QString::number(stock[2].integer(u"id")));

    // Three stores exist, yet a service gets no stock row, since services are not kept in stock.
    const QString service = Add("服务项目录入", Fields({{"name", "验光"}, {"class", "/服务项目"}}));
    EXPECT_EQ(Count("storegoods", "goodsid = ?", {service}), 0);
}

TEST_P(MasterDataWriterTest, ANewStoreGetsAllItsStockRowsInOneTransaction)
{
    // Enough goods to make the save write many rows. The service added after them must not be
    // counted.
    for (int i = 0; i < 200; ++i)
        AddRow("goods", {{"name", u"商品%1"_s.arg(i)}, {"class", "/镜架"}});
    AddRow("goods", {{"name", "验光"}, {"class", "/服务项目"}});

    const QString store = Add("分店仓库录入", Fields({{"name", "一店"}, {"class", "1"}}));
    ASSERT_GT(store.toLongLong(), 0) << store.toStdString();
    // One row for each of the 200 goods. The service would make it 201.
    EXPECT_EQ(Count("storegoods", "storeid = ?", {store}), 200);

    // A failure at the 150th row leaves neither the store nor any of its rows.
    const qint64 nextStore = store.toLongLong() + 1;
    // Names count from 0, so 商品149 is the 150th goods. The row planted next already holds the pair
    // of that goods and the coming store, whose id is foreseen as the last store's plus one, so
    // the writer runs into it partway through its rows.
    const qint64 goods150 = Number("SELECT id FROM goods WHERE name = '商品149'");
    AddRow("storegoods", {{"storeid", nextStore}, {"goodsid", goods150}, {"kcnumber", 0}});
    EXPECT_EQ(Add("分店仓库录入", Fields({{"name", "二店"}, {"class", "1"}})), "false");
    EXPECT_EQ(Count("store", "name = '二店'"), 0);
    // Only the planted row is left: the rows written before the failure went with the transaction,
    // and so did the store.
    EXPECT_EQ(Count("storegoods", "storeid = ?", {nextStore}), 1);
}

TEST_P(MasterDataWriterTest, GoodsAndStoresAddedAtOnceKeepEveryStockRow)
{
    for (int i = 0; i < 20; ++i)
        AddRow("goods", {{"name", u"商品%1"_s.arg(i)}, {"class", "/镜片"}});
    // One store is there from the start, so goods added early in the race have a store to be
    // paired with.
    ASSERT_GT(Add("分店仓库录入", Fields({{"name", "总店"}})).toLongLong(), 0);
    constexpr int kRounds = 16;
    QStringList goodsReplies, storeReplies;
    // Each thread logs in with a client of its own and fills a list of its own, so the threads
    // share nothing but the server. The replies are checked after both joins, when no thread
    // writes to them any more.
    const auto run = [&](const QString &entry, const QString &prefix, QStringList &replies) {
        auto client = server_->logIn();
        for (int i = 0; i < kRounds; ++i)
            replies << client->call("writeBaseinfo",
                                    {entry, "添加", "0", Fields({{"name", prefix + QString::number(i)}}), "false"});
    };
    // std::thread copies its arguments, so std::ref is needed to let the lambda fill the lists
    // declared here.
    std::thread goods(run, u"商品录入"_s, u"新商品"_s, std::ref(goodsReplies));
    std::thread stores(run, u"分店仓库录入"_s, u"新店"_s, std::ref(storeReplies));
    goods.join();
    stores.join();
    for (const QString &reply : goodsReplies + storeReplies)
        EXPECT_GT(reply.toLongLong(), 0) << reply.toStdString();
    EXPECT_GT(Count("store"), 1);
    // With every add stored there are 20 + 16 goods and 1 + 16 stores, 612 pairs. Were the adds
    // not kept apart, new goods could miss a store that is not yet committed while that store
    // misses the goods, and the pair would stay without a row.
    EXPECT_EQ(PairsWithoutOneStockRow(), 0);
}

TEST_P(MasterDataWriterTest, RecordsInUseAreRefusedWithTheirMessage)
{
    struct DeleteCase {
        const char *entry;
        const char *expected;
        std::function<qint64()> key; // makes the record, answers its id
    };
    // Each record is built so that one condition alone can refuse it. The ids 90 to 94 belong to
    // no record made here; they only fill the other half of a key.
    const QList<DeleteCase> cases = {
        {"科目录入", "本科目为系统科目不可以删除。",
         [&] { return qint64(Number("SELECT id FROM subject WHERE name = '现金'")); }},
        {"银行帐户录入", "本科目的金额不为零，不允许删除。",
         [&] {
             // The opening is 0 and only the current balance is not, so the check must look at
             // ljmoney.
             return AddRow("subject",
                           {{"name", "工商银行"}, {"class", "/资产类/银行存款合计"}, {"qcmoney", 0}, {"ljmoney", 5}});
         }},
        {"零售客户录入", "此往来客商的应收应付款不为零，不允许删除。",
         [&] {
             // The smallest amount, 0.01, is enough: the balance must be zero, not merely small.
             return AddRow("customer",
                           {{"name", "欠款客户"}, {"class", "/零售客户"}, {"ysmoney", 0.01}, {"yfmoney", 0}});
         }},
        {"供货商录入", "此客商的借进借出商品数量不为零，不允许删除。",
         [&] {
             const qint64 id =
                 AddRow("customer", {{"name", "借货商"}, {"class", "/供货商"}, {"ysmoney", 0}, {"yfmoney", 0}});
             // The supplier owes nothing and is owed nothing, so this borrowed quantity of 2 is
             // what refuses the delete.
             AddRow("goodsinout", {{"customerid", id}, {"goodsid", 90}, {"jjnumber", 2}, {"jcnumber", 0}});
             return id;
         }},
        {"商品录入", "此商品的库存不为零，不允许删除。",
         [&] {
             const qint64 id = AddRow("goods", {{"name", "有库存"}, {"class", "/镜架"}});
             // One store holds a piece and the other none. The check has to take in both rows, not
             // just one of them.
             AddRow("storegoods", {{"storeid", 91}, {"goodsid", id}, {"kcnumber", 1}, {"kcmoney", 0}});
             AddRow("storegoods", {{"storeid", 92}, {"goodsid", id}, {"kcnumber", 0}, {"kcmoney", 0}});
             return id;
         }},
        {"镜片录入", "此商品借进借出数量不为零，不允许删除。",
         [&] {
             const qint64 id = AddRow("goods", {{"name", "借出的"}, {"class", "/镜片"}});
             // The lent quantity counts like the borrowed one in the supplier's case, this time
             // seen from the goods.
             AddRow("goodsinout", {{"customerid", 93}, {"goodsid", id}, {"jjnumber", 0}, {"jcnumber", 1}});
             return id;
         }},
        {"分店仓库录入", "此分店仓库的库存不为零，不允许删除。",
         [&] {
             const qint64 id = AddRow("store", {{"name", "有货店"}, {"class", "1"}});
             // The quantity is 0 but a value of 3 is left. Deleting the store would take that
             // value off the books, so the value alone refuses.
             AddRow("storegoods", {{"storeid", id}, {"goodsid", 94}, {"kcnumber", 0}, {"kcmoney", 3}});
             return id;
         }},
    };
    // The key function runs just before its delete, so each record is made when its turn comes and
    // not while the list is built.
    for (const DeleteCase &c : cases)
        EXPECT_EQ(Delete(c.entry, c.key()), c.expected) << c.entry;
    EXPECT_EQ(Count("subject", "name IN ('现金', '工商银行')"), 2);
    // Two partners, two goods and one store were made, and all five are still there.
    EXPECT_EQ(Count("customer") + Count("goods") + Count("store"), 5);
    // Three stock rows and two borrowing rows. A refusal has to come before the dependent rows are
    // removed, or these would be missing.
    EXPECT_EQ(Count("storegoods") + Count("goodsinout"), 5); // nothing deleted with the refused records
}

TEST_P(MasterDataWriterTest, ADeleteTakesItsOwnedRowsAndOnlyOnce)
{
    const qint64 customer =
        AddRow("customer", {{"name", "老客户"}, {"class", "/零售客户"}, {"ysmoney", 0}, {"yfmoney", 0}});
    // These two rows belong to the customer and do not stand in the way of the delete. They must
    // go with it, or they would point to a customer that is gone.
    AddRow("customerbl", {{"customerid", customer}});
    AddRow("customergoods", {{"customerid", customer}, {"goodsid", 7}});
    EXPECT_EQ(Delete("零售客户录入", customer), "true");
    EXPECT_EQ(Count("customer", "id = ?", {customer}) + Count("customerbl") + Count("customergoods"), 0);
    // A second delete finds no record and says so, where "true" would suggest that it had deleted
    // something.
    EXPECT_EQ(Delete("零售客户录入", customer), "此数据已被删除。");

    const qint64 goods = AddRow("goods", {{"name", "空货"}, {"class", "/镜架"}});
    AddRow("storegoods", {{"storeid", 1}, {"goodsid", goods}, {"kcnumber", 5}, {"kcmoney", 0}});
    AddRow("storegoods", {{"storeid", 2}, {"goodsid", goods}, {"kcnumber", -5}, {"kcmoney", 0}}); // sums to 0
    // A borrowing row whose quantities are both 0 does not refuse the delete and is removed with
    // the goods.
    AddRow("goodsinout", {{"customerid", 3}, {"goodsid", goods}, {"jjnumber", 0}, {"jcnumber", 0}});
    EXPECT_EQ(Delete("商品录入", goods), "true");
    EXPECT_EQ(Count("storegoods") + Count("goodsinout"), 0);
}

TEST_P(MasterDataWriterTest, RecordsNeverWriteWhatPostingKeeps)
{
    // A new partner's current balances start at the openings sent.
    const QString id = Add("零售客户录入", Fields({{"name", "王五"},
                                                   {"class", "/零售客户"},
                                                   {"qcysmoney", "100"},
                                                   {"ysmoney", "999"},
                                                   {"qcjf", "10"},
                                                   {"jf", "50"},
                                                   {"gmcs", "4"},
                                                   {"pjrq", "2026-01-01"}}));
    ASSERT_GT(id.toLongLong(), 0) << id.toStdString();
    db::RowSet row = Rows("SELECT ysmoney, jf, gmcs, pjrq FROM customer WHERE id = ?", {id});
    // The balance starts at the opening of 100, and the 999 sent for it is dropped. The points
    // below follow the same rule: 10 from the opening, not the 50 sent.
    EXPECT_EQ(row[0].number(u"ysmoney"), 100);
    EXPECT_EQ(row[0].number(u"jf"), 10);
    // This column has no opening to start from, so it begins at 0 whatever was sent.
    EXPECT_EQ(row[0].number(u"gmcs"), 0);
    EXPECT_EQ(row[0].text(u"pjrq"), "");
    // The partner's opening is carried into the receivables subject by the same save, which keeps
    // the ledger in step with the partners.
    EXPECT_EQ(Subject("应收款").first, 100);

    // Posting moves the balances; a change sends them back as it loaded them.
    Execute("UPDATE customer SET ysmoney = 150, gmcs = 3 WHERE id = ?", {id});
    // The record raises the opening from 100 to 120 and sends back a stale balance of 100, as an
    // editor would that loaded it before the posting.
    EXPECT_EQ(
        Change(
            "零售客户录入", id.toLongLong(),
            Fields(
                {{"id", id}, {"name", "王五"}, {"qcysmoney", "120"}, {"ysmoney", "100"}, {"gmcs", "0"}, {"jf", ""}})),
        id);
    row = Rows("SELECT ysmoney, gmcs, jf FROM customer WHERE id = ?", {id});
    // 150 + (120 − 100) = 170. Writing the 100 that was sent would wipe out the 50 posted in
    // between.
    EXPECT_EQ(row[0].number(u"ysmoney"), 170); // moved by the opening's change
    EXPECT_EQ(row[0].number(u"gmcs"), 3);
    // The points were sent empty, and a number sent empty keeps its value.
    EXPECT_EQ(row[0].number(u"jf"), 10);
    // Here it is 120 and not 170, because the UPDATE above touched only the customer's row. The
    // save moves the subject by the difference of 20 and does not add up the partners' balances
    // anew.
    EXPECT_EQ(Subject("应收款"), std::make_pair(120.0, 120.0));
    EXPECT_EQ(Subject("期初资本").first, OpeningAssetsLessLiabilities());

    // A subject's balance follows its opening, and the capital is rebalanced.
    const QString bank = Add("银行帐户录入", Fields({{"name", "工商银行"},
                                                     {"class", "/资产类/银行存款合计"},
                                                     {"qcmoney", "500"},
                                                     {"ljmoney", "7"},
                                                     {"bymoney", "3"}}));
    // Both figures are the opening of 500; the 7 sent as balance is dropped, as is the 3 for
    // bymoney.
    EXPECT_EQ(Subject("工商银行"), std::make_pair(500.0, 500.0));
    EXPECT_EQ(Number("SELECT bymoney FROM subject WHERE id = ?", {bank}), 0);
    // The opening falls by 50 and the balance must fall with it to 450. The 0 sent as balance must
    // not win.
    EXPECT_EQ(Change("银行帐户录入", bank.toLongLong(), Fields({{"qcmoney", "450"}, {"ljmoney", "0"}})), bank);
    EXPECT_EQ(Subject("工商银行"), std::make_pair(450.0, 450.0));
    // The capital balances the openings: 120 of receivables and 450 in the bank make 570.
    EXPECT_EQ(Subject("期初资本"), std::make_pair(570.0, 570.0));
}

TEST_P(MasterDataWriterTest, ItemsAndValuesAreReadAsTheRecordEditorSendsThem)
{
    // An empty number in a new record fails; unknown columns and broken items are passed over.
    EXPECT_EQ(Add("员工录入", Fields({{"name", "张三"}, {"id", ""}})), "false");
    // Written by hand, because Fields would not build broken items. Items are divided by |^| and
    // name from value by =^=. The class item has one divider too many and is skipped whole, so the
    // class below is empty and not "a".
    const QString id = Add("员工录入", "name=^=张三|^|nosuchcolumn=^=1|^|class=^=a=^=b|^|number=^=");
    ASSERT_GT(id.toLongLong(), 0) << id.toStdString();
    EXPECT_EQ(Text("SELECT class FROM employee WHERE id = ?", {id}), "");
    // A value with the wire's separators round-trips.
    EXPECT_EQ(Change("员工录入", id.toLongLong(), Fields({{"name", "张|^|三=^=&"}})), id);
    // The name contains both dividers, so a reader that split the text without undoing the
    // escaping would cut it apart.
    EXPECT_EQ(Text("SELECT name FROM employee WHERE id = ?", {id}), "张|^|三=^=&");

    // The editor sends an empty text for a number it holds empty: the number stays.
    const QString goods = Add("商品录入", Fields({{"name", "镜盒"}, {"lsprice", "8"}}));
    EXPECT_EQ(Change("商品录入", goods.toLongLong(), Fields({{"lsprice", ""}, {"gg", ""}})), goods);
    EXPECT_EQ(Number("SELECT lsprice FROM goods WHERE id = ?", {goods}), 8);
    // Text that is no number fails the whole change, unlike an empty text, which just leaves the
    // number alone.
    EXPECT_EQ(Change("商品录入", goods.toLongLong(), Fields({{"lsprice", "abc"}})), "false");

    // A change of a record that is gone makes no row.
    EXPECT_EQ(Change("员工录入", 9999, Fields({{"name", "幽灵"}})), "此数据已被删除。");
    // The id was free, so this shows that a change does not turn into an insert.
    EXPECT_EQ(Count("employee", "id = 9999"), 0);
}

TEST_P(MasterDataWriterTest, MemberLevelAndCaseRecordsOfRetailCustomers)
{
    const QString id = Add("零售客户录入", Fields({{"number", "K1"}, {"name", "赵六"}, {"hyjb", "金卡"}}));
    EXPECT_EQ(Text("SELECT hyjb FROM customer WHERE id = ?", {id}), "金卡");
    // The case record holds its own copy of the customer's number and name, so a change of the
    // customer has to reach it too.
    AddRow("customerbl", {{"customerid", id}, {"number", "K1"}, {"name", "赵六"}});

    auto clerk = Operator("店员", "零售客户录入权限=true|会员级别修改权限=true");
    // The right is taken away after the clerk's client exists, so the next save must go by the
    // right as it stands now.
    ASSERT_EQ(Call("userright", {QString::number(OperatorId("店员")), "会员级别修改权限=false", ""}), "true");
    // The change is not refused: it answers the id, writes the number and the name, and leaves out
    // the member level alone.
    EXPECT_EQ(
        clerk->call("writeBaseinfo", {"零售客户录入", "修改", id,
                                      Fields({{"number", "K2"}, {"name", "赵六六"}, {"hyjb", "钻石卡"}}), "false"}),
        id);
    EXPECT_EQ(Text("SELECT hyjb FROM customer WHERE id = ?", {id}), "金卡");
    EXPECT_EQ(Text("SELECT number || name FROM customerbl WHERE customerid = ?", {id}), "K2赵六六");

    // Giving the right back works for the same client too, and now the level is written.
    ASSERT_EQ(Call("userright", {QString::number(OperatorId("店员")), "会员级别修改权限=true", ""}), "true");
    EXPECT_EQ(clerk->call("writeBaseinfo", {"零售客户录入", "修改", id, Fields({{"hyjb", "钻石卡"}}), "false"}), id);
    EXPECT_EQ(Text("SELECT hyjb FROM customer WHERE id = ?", {id}), "钻石卡");
}

// Operators, documents and opening balances have writers of their own: writeBaseinfo knows
// none of their entries, whatever the layout rows name.
TEST_P(MasterDataWriterTest, OnlyMasterDataEntriesAreWritten)
{
    const qint64 draft = AddRow("maincheck", {{"djtype", "进货单"}, {"ifcheck", "false"}, {"cjmoney", 5}});
    const QString stock = QString::number(AddRow("storegoods", {{"storeid", 1}, {"goodsid", 1}, {"kcnumber", 0}}));
    // Joins what the calls below could alter into one text, so a single comparison covers the
    // operator, the draft, the partners and the stock. COALESCE is needed because joining a NULL
    // password would turn the whole text NULL.
    const auto snapshot = [&] {
        return Text("SELECT name || '/' || COALESCE(f_password, '') FROM userinfo WHERE id = 1") +
               Text("SELECT ifcheck || '/' || cjmoney FROM maincheck WHERE id = ?", {draft}) +
               Text("SELECT COUNT(*) FROM customer") + Text("SELECT SUM(kcnumber) FROM storegoods");
    };
    const QString before = snapshot();
    struct Case {
        QString entry;
        QString dotype;
        QString key;
        QString data1;
    };
    // Each case would leave a mark if it were served: a new or renamed operator, a draft audited
    // with its amount set to 0, stock raised from 0 to 100, or an extra partner.
    const QList<Case> cases = {
        {"用户信息录入", "添加", "0", Fields({{"name", "老板"}, {"f_password", "x"}})},
        {"用户信息录入", "修改", "1", Fields({{"name", "老板"}, {"f_password", ""}})},
        {"进货单录入", "添加", "0", Fields({{"djtype", "进货单"}, {"ifcheck", "true"}})},
        {"进货单录入", "修改", QString::number(draft), Fields({{"ifcheck", "true"}, {"cjmoney", "0"}})},
        {"期初库存商品录入", "修改", stock, Fields({{"kcnumber", "100"}})},
        {"日常往来录入", "添加", "0", Fields({{"name", "甲"}, {"class", "/供货商"}})},
        {"没有的录入", "添加", "0", Fields({{"name", "甲"}})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Call("writeBaseinfo", {c.entry, c.dotype, c.key, c.data1, "false"}), "false")
            << c.entry.toStdString() << c.dotype.toStdString();
    // A delete under an entry the method does not serve raises an error on the client, where an
    // add or a change answers "false".
    EXPECT_THROW(Delete("进货单录入", draft), remote::RemoteError);
    EXPECT_THROW(Delete("用户信息录入", 1), remote::RemoteError);
    // Compared after the deletes too, so that a row removed before the error was raised would
    // show.
    EXPECT_EQ(snapshot(), before);

    // A pick list is written for any operator logged in.
    auto clerk = Operator("店员", "");
    const QString entry = clerk->call("writeBaseinfo", {"民族录入", "添加", "0", Fields({{"pname", "汉族"}}), "false"});
    EXPECT_EQ(Text("SELECT pname FROM systemparam WHERE id = ?", {entry}), "汉族");
    EXPECT_EQ(clerk->call("writeBaseinfo", {"民族录入", "删除", entry, "", "false"}), "true");
}

// The right of one partner kind never writes a partner of another, whichever entry the call names.
TEST_P(MasterDataWriterTest, APartnerNeedsTheRightOfItsClass)
{
    // Both partners have zero balances, so a refused delete below is about the right and not about
    // money owed.
    const qint64 supplier =
        AddRow("customer", {{"name", "厂家"}, {"class", "/供货商"}, {"ysmoney", 0}, {"yfmoney", 0}});
    const qint64 retail =
        AddRow("customer", {{"name", "散客"}, {"class", "/零售客户/会员"}, {"ysmoney", 0}, {"yfmoney", 0}});
    auto clerk = Operator("店员", "零售客户录入权限=true");
    // Sends everything under the retail entry, the one the clerk may use, whichever partner the id
    // points to.
    const auto write = [&](const QString &dotype, qint64 id, const QString &data1) {
        return clerk->call("writeBaseinfo", {"零售客户录入", dotype, QString::number(id), data1, "false"});
    };
    const QString noRight = "对不起，您没有此项操作的权限。";
    EXPECT_EQ(write("修改", supplier, Fields({{"name", "改名"}})), noRight);
    // Even a move into the clerk's own class is refused, because the stored class decides first.
    // Otherwise a supplier could be taken over by changing its class.
    EXPECT_EQ(write("修改", supplier, Fields({{"class", "/零售客户"}})), noRight);
    EXPECT_EQ(write("删除", supplier, ""), noRight);
    // A retail customer's entry answers another class with the record editor's category rule.
    const QString notCustomer = "类别必需包含[/零售客户]或[/批发客户]";
    // The stored class is the clerk's, so the right holds and it is the new class that fails. The
    // add after it has no stored class and is judged by the one it sends.
    EXPECT_EQ(write("修改", retail, Fields({{"class", "/供货商"}})), notCustomer);
    EXPECT_EQ(write("添加", 0, Fields({{"name", "新厂家"}, {"class", "/供货商/镜片"}})), notCustomer);
    EXPECT_EQ(clerk->call("writeBaseinfo",
                          {"供货商录入", "修改", QString::number(supplier), Fields({{"name", "改名"}}), "false"}),
              noRight);
    EXPECT_EQ(Text("SELECT name || class FROM customer WHERE id = ?", {supplier}), "厂家/供货商");
    EXPECT_EQ(Text("SELECT class FROM customer WHERE id = ?", {retail}), "/零售客户/会员");
    EXPECT_EQ(Count("customer"), 2);

    // The stored class is /零售客户/会员, so a category below the retail class counts as retail.
    EXPECT_EQ(write("修改", retail, Fields({{"name", "老顾客"}})), QString::number(retail));
    const QString added = write("添加", 0, Fields({{"name", "无类别"}}));
    EXPECT_EQ(Text("SELECT class FROM customer WHERE id = ?", {added}), "/零售客户") << "the entry's own class";
    EXPECT_EQ(write("删除", retail, ""), "true");
}

// The record editor's category rules hold on the server too, whoever sends
// the record: a refusal answers the editor's message and writes nothing.
TEST_P(MasterDataWriterTest, ARecordOutsideItsKindsCategoriesIsRefusedWithTheEditorsMessage)
{
    // One stored partner and one stored frame serve the cases that change a record; the others add
    // one.
    const qint64 partner =
        AddRow("customer", {{"name", "老顾客"}, {"class", "/零售客户"}, {"ysmoney", 0}, {"yfmoney", 0}});
    const qint64 frames = AddRow("goods", {{"name", "镜架甲"}, {"class", "/镜架"}});
    // The refusals fall into two sorts. /批发客户/供货商 contains the class it must have but also a word
    // it may not have, and is refused for the second; /护理液/隐形眼镜 shows that a forbidden category is
    // found below the top level as well.
    const struct {
        QString entry;
        qint64 id; // 0: an add
        QString category;
        QString refusal;
    } cases[] = {
        {"零售客户录入", 0, "/供货商", "类别必需包含[/零售客户]或[/批发客户]"},
        {"批发客户录入", partner, "/批发客户/供货商", "类别不能包含[供货商]。"},
        {"供货商录入", 0, "/零售客户", "类别必需包含[/供货商]"},
        {"供货商录入", 0, "/供货商/客户", "类别不能包含[客户]。"},
        {"镜架录入", frames, "/镜片", "类别必需包含[/镜架]"},
        {"其它商品录入", 0, "/护理液/隐形眼镜", "类别不能包含[/镜架]，[/镜片]，[/隐形眼镜]，[/设备]，[/服务项目]"},
        {"银行帐户录入", 0, "/资产类", "类别必需包含[/资产类/银行存款合计]"},
        {"科目录入", 0, "/其它", "会计科目所属类别有错，请检查。"},
    };
    // Taken before the loop over the three tables that the entries write to, so that one
    // comparison at the end covers every case.
    const QString books = Content("customer") + Content("goods") + Content("subject");
    for (const auto &c : cases) {
        const QString data1 = Fields({{"name", "新记录"}, {"class", c.category}});
        // A change sends the class alone, so nothing else in the record can be the cause of the
        // refusal.
        EXPECT_EQ(c.id == 0 ? Add(c.entry, data1) : Change(c.entry, c.id, Fields({{"class", c.category}})), c.refusal)
            << c.entry.toStdString() << " " << c.category.toStdString();
    }
    EXPECT_EQ(Content("customer") + Content("goods") + Content("subject"), books);

    const QString supplier = Add("供货商录入", Fields({{"name", "厂家"}}));
    EXPECT_EQ(Text("SELECT class FROM customer WHERE id = ?", {supplier}), "/供货商") << "the kind's own category";
    // A subcategory of the required class is accepted. The general goods entry after it has no
    // category rule, so it may move the same frame to the lenses.
    EXPECT_EQ(Change("镜架录入", frames, Fields({{"class", "/镜架/金属"}})), QString::number(frames));
    EXPECT_EQ(Change("商品录入", frames, Fields({{"class", "/镜片"}})), QString::number(frames)) << "no rule";
}

// The locking and the rollback tested above depend on the database, so these tests too are run
// against each engine.
INSTANTIATE_TEST_SUITE_P(Engines, MasterDataWriterTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace master_data_writer_test
