// dralldata and drfddata through the real protocol: partners matched by
// number with their purchase dates and opening balances, case records, the
// head office's stock rows, trees and operators.

#include "tests/server/exchange/import_fixture.h"

#include "platform/db/counters.h"

namespace imports_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// dralldata's answer when the incoming stock rows all lie above the largest local id: without a
// common row nothing shows that none are missing in between.
const QString kStockGap = "总部导出的商品信息不连续，请让总部导出全部商品后再进行此项操作。";

class ImportsTest : public test::ImportTest
{
protected:
    // Matches without regard to case and returns every hit, so a test can see from the size
    // whether an import added a second row instead of finding the first.
    db::RowSet PartnerRow(const QString &number)
    {
        return Rows("SELECT * FROM customer WHERE lower(number) = lower(?)", {number});
    }
};

TEST_P(ImportsTest, APartnerTakesTheIncomingRowOnlyAfterALaterPurchase)
{
    struct Case {
        const char *local;
        const char *incoming;
        bool copied;
    };
    // The incoming purchase date must be strictly later. An equal or earlier one leaves the local
    // row alone, and so does an empty date on either side, even though an empty local date might
    // seem to be the older one.
    const QList<Case> cases = {{"2026-03-01", "2026-03-02", true},
                               {"2026-03-01", "2026-03-01", false},
                               {"2026-03-02", "2026-03-01", false},
                               {"", "2026-03-02", false},
                               {"2026-03-01", "", false}};
    for (const auto method : {"dralldata", "drfddata"}) {
        for (qsizetype i = 0; i < cases.size(); ++i) {
            // Each pass gets a number of its own, such as "dralldata-0", so rows left by earlier
            // passes cannot match. The package writes it in capitals to exercise the search
            // without regard to case.
            const QString number = u"%1-%2"_s.arg(method).arg(i);
            AddRow("customer", {{"number", number}, {"name", "本地"}, {"pjrq", cases[i].local}, {"lxphone", "1"}});
            Package("customer", {{{"id", 900 + i},
                                  {"number", number.toUpper()},
                                  {"name", "总部"},
                                  {"pjrq", cases[i].incoming},
                                  {"lxphone", "2"}}});
            Package("maincheck", {});
            Package("detailcheck", {});
            ASSERT_EQ(Call(method), "true") << method << i;
            const db::RowSet row = PartnerRow(number);
            ASSERT_EQ(row.size(), 1) << "found by number without regard to case";
            EXPECT_EQ(row[0].text(u"name"), cases[i].copied ? "总部" : "本地") << method << i;
            // A second column shows that the row is taken, or left, as a whole and not just its
            // name.
            EXPECT_EQ(row[0].text(u"lxphone"), cases[i].copied ? "2" : "1") << method << i;
        }
    }
}

TEST_P(ImportsTest, TheHeadOfficesOpeningBalancesMoveThePartnerAndTheBooks)
{
    // Worked through: the opening balance goes from 20 to 120, a difference of 100, and the
    // current one follows from 35 to 135. The incoming 999 is ignored. The package's purchase date
    // is the earlier one, so the name stays, yet the opening balance is taken.
    AddRow("customer",
           {{"number", "K1"}, {"name", "甲"}, {"qcysmoney", 20.0}, {"ysmoney", 35.0}, {"pjrq", "2026-05-01"}});
    // The amounts are read before the import and only differences are checked, so whatever the set
    // starts with does not matter.
    const auto receivables = Subject("应收款");
    const auto payables = Subject("应付款");
    const auto capital = Subject("期初资本");
    Package("customer",
            {{{"id", 7},
              {"number", "K1"},
              {"name", "改名"},
              {"qcysmoney", 120.0},
              {"ysmoney", 999.0},
              {"pjrq", "2026-04-01"}},
             {{"id", 8}, {"number", "K2"}, {"name", "乙"}, {"qcyfmoney", 50.0}, {"yfmoney", 70.0}, {"qcjf", 3.0}}});
    ASSERT_EQ(Call("dralldata"), "true");

    const db::RowSet known = PartnerRow("K1");
    EXPECT_EQ(known[0].text(u"name"), "甲");
    EXPECT_EQ(known[0].number(u"qcysmoney"), 120);
    EXPECT_EQ(known[0].number(u"ysmoney"), 135);
    const db::RowSet fresh = PartnerRow("K2");
    // A new partner gets a local id; the package's 8 is not carried over.
    EXPECT_NE(fresh[0].integer(u"id"), 8);
    EXPECT_EQ(fresh[0].number(u"yfmoney"), 50) << "the current balance starts at the opening";
    EXPECT_EQ(fresh[0].number(u"jf"), 3);
    EXPECT_EQ(Subject("应收款").first - receivables.first, 100);
    EXPECT_EQ(Subject("应收款").second - receivables.second, 100);
    EXPECT_EQ(Subject("应付款").first - payables.first, 50);
    // The opening capital takes the difference of both sides: 100 more receivable from K1 less 50
    // payable to K2, so it rises by 50.
    EXPECT_EQ(Subject("期初资本").first - capital.first, 100 - 50);
    EXPECT_EQ(Subject("期初资本").second - capital.second, 100 - 50);
}

TEST_P(ImportsTest, ABranchsPartnersArriveWithoutBalancesAndWithYtFromUse)
{
    AddRow("customer", {{"number", "K1"}, {"ysmoney", 10.0}, {"pjrq", "2026-01-01"}});
    const auto receivables = Subject("应收款");
    // K1 has the later purchase date and its row is taken, but the balances in it are not: 10
    // stays 10, and the opening of 80 is dropped. K2 is new and loses its opening 50 and its 9
    // points to zero, and its own `yt` gives way to `use`.
    Package(
        "customer",
        {{{"id", 3}, {"number", "K1"}, {"ysmoney", 80.0}, {"qcysmoney", 80.0}, {"pjrq", "2026-02-01"}, {"use", "老花"}},
         {{"id", 4}, {"number", "K2"}, {"qcyfmoney", 50.0}, {"jf", 9.0}, {"use", "近视"}, {"yt", "x"}}});
    Package("maincheck", {});
    ASSERT_EQ(Call("drfddata"), "true");
    const db::RowSet known = PartnerRow("K1");
    EXPECT_EQ(known[0].number(u"ysmoney"), 10);
    EXPECT_EQ(known[0].number(u"qcysmoney"), 0);
    EXPECT_EQ(known[0].text(u"yt"), "老花");
    const db::RowSet fresh = PartnerRow("K2");
    for (const char *balance : {"qcxfmoney", "qcjf", "qcysmoney", "qcyfmoney", "xfmoney", "ysmoney", "yfmoney", "jf"}) {
        // Checked apart from the value, because the balances must be stored as zeros and not left
        // null.
        EXPECT_FALSE(fresh[0].isNull(QString::fromLatin1(balance))) << balance;
        EXPECT_EQ(fresh[0].number(QString::fromLatin1(balance)), 0) << balance;
    }
    EXPECT_EQ(fresh[0].text(u"yt"), "近视");
    // Since no opening balance is taken from a branch, the books must not move.
    EXPECT_EQ(Subject("应收款"), receivables);
}

TEST_P(ImportsTest, CaseRecordsComeUnderTheLocalPartnerOfTheirNumber)
{
    const qint64 partner = AddRow("customer", {{"number", "K1"}, {"name", "本地名"}});
    AddRow("customerbl", {{"customerid", partner}, {"number", "K1"}, {"jcrq", "2026-01-01"}});
    // The package ids 77 and 78 mean nothing here; the partner is found by number. The first
    // record has the number and date of one already held, the third has a number nobody bears, so
    // only the second arrives.
    Package("customerbl", {{{"id", 1}, {"customerid", 77}, {"number", "k1"}, {"name", "x"}, {"jcrq", "2026-01-01"}},
                           {{"id", 2}, {"customerid", 77}, {"number", "K1"}, {"name", "x"}, {"jcrq", "2026-02-01"}},
                           {{"id", 3}, {"customerid", 78}, {"number", "无此人"}, {"jcrq", "2026-02-01"}}});
    ASSERT_EQ(Call("dralldata"), "true");
    const db::RowSet records = Rows("SELECT * FROM customerbl ORDER BY id");
    ASSERT_EQ(records.size(), 2) << "the pair already held and the unknown partner are skipped";
    EXPECT_EQ(records[1].integer(u"customerid"), partner);
    // The name comes from the local partner and not from the incoming "x".
    EXPECT_EQ(records[1].text(u"name"), "本地名");
    EXPECT_EQ(records[1].text(u"jcrq"), "2026-02-01");
}

TEST_P(ImportsTest, StockRowsJoinTheLocalOnesOrAreRefused)
{
    struct Case {
        qint64 localLargest;
        QList<qint64> incoming;
        QString reply;
        QList<qint64> appended;
    };
    // With 100 as the largest local id, 101 and 102 alone are refused, while 100, 101, 102 overlap
    // with it and the two rows above it are appended. An export that sends its last row again
    // yields that overlap. With no local rows there is nothing to join, so any start is accepted.
    const QList<Case> cases = {
        {100, {101, 102}, kStockGap, {}}, {100, {100, 101, 102}, "true", {101, 102}}, {0, {5, 6}, "true", {5, 6}}};
    for (const Case &c : cases) {
        // Every case starts from an empty table, with at most the single row whose id is the
        // largest.
        Execute("DELETE FROM storegoods");
        if (c.localLargest)
            Execute("INSERT INTO storegoods (id, storeid, goodsid, kcnumber, qckcnumber) VALUES (?, 1, 1, 4, 4)",
                    {c.localLargest});
        test::PackageRows rows;
        // Opening and current stock differ on purpose: an appended row must start at its opening
        // of 2 pieces worth 10, and the 99s must not appear.
        for (qint64 id : c.incoming)
            rows << QVariantMap{{"id", id},          {"storeid", 2},     {"goodsid", id},  {"qckcnumber", 2.0},
                                {"qckcmoney", 10.0}, {"kcnumber", 99.0}, {"kcmoney", 99.0}};
        Package("storegoods", rows);
        Package("goods", {});
        const auto stock = Subject("库存商品");
        const auto capital = Subject("期初资本");
        const QList<double> before = Counts();
        EXPECT_EQ(Call("dralldata"), c.reply);
        QList<qint64> appended;
        // Only ids above the old largest one count as appended, so the local row 100, which the
        // second case sends as well, is left out.
        for (const db::Row &row :
             Rows("SELECT id, kcnumber, kcmoney FROM storegoods WHERE id > ? ORDER BY id", {c.localLargest})) {
            appended << row.integer(0);
            EXPECT_EQ(row.number(1), 2);
            EXPECT_EQ(row.number(2), 10);
        }
        EXPECT_EQ(appended, c.appended);
        if (c.appended.isEmpty()) {
            EXPECT_EQ(Counts(), before);
        }
        // Each appended row books its opening value of 10 on the stock subject and on the opening
        // capital, so the second case moves both by 20 and the refused one by 0.
        EXPECT_EQ(Subject("库存商品").first - stock.first, 10.0 * c.appended.size());
        EXPECT_EQ(Subject("期初资本").second - capital.second, 10.0 * c.appended.size());
    }
}

TEST_P(ImportsTest, GoodsKeepTheirIdsAndTheCounterPassesThem)
{
    const qint64 local = AddRow("goods", {{"number", "G1"}, {"name", "旧"}});
    test::PackageRows goods;
    // One row is the local one again, under its id and with its number in another case, so it is
    // updated. The other two are new and leave wide gaps between the ids.
    for (qint64 id : {local, qint64(650), qint64(700)})
        goods << QVariantMap{{"id", id}, {"number", id == local ? "g1" : u"G%1"_s.arg(id)}, {"name", "总部"}};
    Package("goods", goods);
    Package("store", {{{"id", 40}, {"number", "S40"}, {"name", "分店"}}});
    Package("employee", {{{"id", 30}, {"number", "E30"}, {"name", "职员"}}});
    ASSERT_EQ(Call("dralldata"), "true");
    EXPECT_EQ(Text("SELECT name FROM goods WHERE id = ?", {local}), "总部");
    EXPECT_EQ(Count("goods"), 3);
    // The next id must follow the largest imported one, here 700, or a row added locally later
    // would collide with an imported one. The stores and employees below follow the same rule.
    EXPECT_EQ(db::NextTableId(*db_, "goods"), 701);
    EXPECT_EQ(db::NextTableId(*db_, "store"), 41);
    EXPECT_EQ(db::NextTableId(*db_, "employee"), 31);
}

TEST_P(ImportsTest, SubjectsKeepTheirAmountsAndNewOnesStartAtTheirOpening)
{
    const qint64 cash = Number("SELECT id FROM subject WHERE name = '现金'");
    const auto before = Subject("现金");
    // For the subject already here only descriptive columns such as the class are taken, while 500
    // and 9 are ignored. The new one keeps its id, and both of its amounts start at the opening of
    // 40; its bymoney of 7 becomes 0.
    Package("subject", {{{"id", cash}, {"name", "现金"}, {"class", "/资产类/改"}, {"qcmoney", 500.0}, {"ljmoney", 9.0}},
                        {{"id", 300}, {"name", "新科目"}, {"class", "/资产类"}, {"qcmoney", 40.0}, {"bymoney", 7.0}}});
    ASSERT_EQ(Call("dralldata"), "true");
    EXPECT_EQ(Subject("现金"), before);
    EXPECT_EQ(Text("SELECT class FROM subject WHERE id = ?", {cash}), "/资产类/改");
    EXPECT_EQ(Subject("新科目"), std::make_pair(40.0, 40.0));
    EXPECT_EQ(Number("SELECT bymoney FROM subject WHERE id = 300"), 0);
    EXPECT_EQ(db::NextTableId(*db_, "subject"), 301);
}

TEST_P(ImportsTest, ATreeIsReplacedOnlyByAnIncomingTree)
{
    Execute("UPDATE t_blob SET f_value = '本地树' WHERE f_name IN ('商品类别', '职员类别', '科目类别')");
    // The tables themselves come along empty, so the test shows that a package holding a table but
    // not its tree leaves the local tree in place.
    Package("goods", {});
    Package("employee", {});
    Package("subject", {});
    Package("t_blob", {{{"f_name", "职员类别"}, {"f_value", "总部树"}}});
    ASSERT_EQ(Call("dralldata"), "true");
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '职员类别'"), "总部树");
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '商品类别'"), "本地树");
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '科目类别'"), "本地树");
}

TEST_P(ImportsTest, TheOperatorsBecomeTheHeadOfficesAndOnlyHashesLogIn)
{
    Operator("本店收银", "");
    // The super user's stored row goes into the package with its password hash, so that he can
    // still log in after the operators have been replaced.
    const db::RowSet superUser = Rows("SELECT * FROM userinfo WHERE id = 1");
    Package("userinfo", {{{"id", 1}, {"name", "超级用户"}, {"f_password", superUser[0].text(u"f_password")}},
                         {{"id", 12}, {"name", "明文"}, {"f_password", "pw"}}});
    Package("userright", {{{"id", 5}, {"userid", 12}, {"rightid", 3}, {"ifhave", "true"}}});
    ASSERT_EQ(Call("dralldata"), "true");
    // The operators are replaced, not merged: what remains is the package's two, and the local
    // cashier is gone together with any rights beyond the single one sent.
    EXPECT_EQ(Count("userinfo"), 2);
    EXPECT_EQ(Count("userright"), 1);
    EXPECT_EQ(Text("SELECT f_password FROM userinfo WHERE id = 12"), "") << "a readable password is not stored";
    EXPECT_THROW(server_->logIn("本店收银", "pw"), remote::RemoteError) << "an operator the head office lacks is gone";
    // The super user's hash came back unchanged, so the default login must still work after the
    // exchange.
    EXPECT_NO_THROW(server_->logIn());
    EXPECT_EQ(db::NextTableId(*db_, "userinfo"), 13);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace imports_test
