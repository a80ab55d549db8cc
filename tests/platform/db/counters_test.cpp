/*
 * Exercises the counters kept as rows of systemset, both the ids of tables and the auto numbers of
 * a kind of record, on the engines in test::kAllEngines. A counter row holds the last value handed
 * out, so the tests seed or edit rows through `c_`, allocate, and compare what comes back with
 * what is stored. The concurrency test instead allocates from two threads, each with its own
 * connection to the same scratch database.
 */
#include "platform/db/counters.h"
#include "tests/platform/db/settings_table_fixture.h"
#include "tests/support/setting_refusal.h"

#include <QSet>
#include <gtest/gtest.h>
#include <thread>

namespace counters_test {

using namespace kalvo;

using CountersTest = test::SettingsTableTest;

TEST_P(CountersTest, FirstTableIdCreatesTheCounterRows)
{
    EXPECT_EQ(db::NextTableId(*c_, "goods"), 1);
    const db::RowSet rows = Settings();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].integer(u"id"), 1);
    EXPECT_EQ(rows[0].text(u"mkey"), "标识");
    EXPECT_EQ(rows[0].text(u"name"), "systemset");
    // The goods counter is itself a row that needs an id: systemset's counter row is id 1, the
    // goods row takes id 2, so systemset's counter stands at 2.
    EXPECT_EQ(rows[0].text(u"f_value"), "2");
    EXPECT_EQ(rows[1].integer(u"id"), 2);
    EXPECT_EQ(rows[1].text(u"name"), "goods");
    EXPECT_EQ(rows[1].text(u"f_value"), "1");
    EXPECT_EQ(db::NextTableId(*c_, "goods"), 2);
    EXPECT_EQ(db::NextTableId(*c_, "GOODS"), 3); // the counter is found without regard to case
}

TEST_P(CountersTest, ACounterIsRaisedToTheLargestIdAndNeverLowered)
{
    AddSetting(1, "标识", "systemset", "2");
    AddSetting(2, "标识", "goods", "5");
    for (const int id : {3, 700, 12})
        c_->execute("INSERT INTO goods (id) VALUES (?)", {id});
    // The counter goes from 5 to the largest id, 700, not to the one inserted last, 12, so the
    // next id is 701.
    db::RaiseTableCounter(*c_, "goods");
    EXPECT_EQ(db::NextTableId(*c_, "goods"), 701);

    db::RaiseTableCounter(*c_, "store"); // no rows, no counter: nothing to raise
    EXPECT_EQ(Settings().size(), 2);
    c_->execute("INSERT INTO store (id) VALUES (40)");
    db::RaiseTableCounter(*c_, "store"); // the missing counter is made
    EXPECT_EQ(db::NextTableId(*c_, "store"), 41);

    // The largest id in goods is still 700, so a counter of 900 must stay and the next id is 901.
    c_->execute("UPDATE systemset SET f_value = '900' WHERE name = 'goods'");
    db::RaiseTableCounter(*c_, "goods");
    EXPECT_EQ(db::NextTableId(*c_, "goods"), 901);
}

TEST_P(CountersTest, AutoNumbers)
{
    AddSetting(1, "标识", "systemset", "3");
    AddSetting(2, "自动编号配置", "零售客户自动编号前缀", "LS");
    AddSetting(3, "自动编号配置", "零售客户自动编号当前号码", "41");
    // The number is the prefix and the raised counter padded with zeros to six digits: 41 becomes
    // 42, giving LS000042, while the row stores a plain 42.
    EXPECT_EQ(db::NextAutoNumber(*c_, "零售客户", false), "LS000042");
    EXPECT_EQ(c_->query("SELECT f_value FROM systemset WHERE name = '零售客户自动编号当前号码'").first().text(0), "42");

    // Six digits are a least width, not a limit: a seven-digit counter is written out whole.
    c_->execute("UPDATE systemset SET f_value = '1234567' WHERE id = 3");
    EXPECT_EQ(db::NextAutoNumber(*c_, "零售客户", false), "LS1234568");

    // No rows for the kind: the counter starts at 1; the prefix row only when asked.
    EXPECT_EQ(db::NextAutoNumber(*c_, "商品", false), "000001");
    EXPECT_TRUE(c_->query("SELECT id FROM systemset WHERE name = '商品自动编号前缀'").isEmpty());
    EXPECT_EQ(db::NextAutoNumber(*c_, "单据", true), "000001");
    EXPECT_EQ(c_->query("SELECT f_value FROM systemset WHERE name = '单据自动编号前缀'").size(), 1);
}

TEST_P(CountersTest, AnEmptyAutoNumberCounterStartsAtOneAndAWordIsRefusedNamed)
{
    const QStringList kinds = {"零售客户", "批发客户", "供货商", "商品", "单据"};
    for (int k = 0; k < kinds.size(); ++k) {
        const QString &kind = kinds[k];
        SCOPED_TRACE(kind.toStdString());
        const QString counter = kind + "自动编号当前号码";
        AddSetting(100 + k, "自动编号配置", counter, QVariant());
        // The value is written anew on each pass because the call before it left a number in the
        // row.
        for (const QVariant &empty : {QVariant(), QVariant(""), QVariant(" ")}) {
            c_->execute("UPDATE systemset SET f_value = ? WHERE name = ?", {empty, counter});
            EXPECT_EQ(db::NextAutoNumber(*c_, kind, false), "000001");
        }
        for (const QString word : {"abc", "2.5"}) {
            c_->execute("UPDATE systemset SET f_value = ? WHERE name = ?", {word, counter});
            EXPECT_EQ(test::SettingRefusal([&] { db::NextAutoNumber(*c_, kind, false); }),
                      "系统配置中“" + counter + "”的值“" + word + "”不是整数，请在系统配置中改正。");
            // A refused call must leave the stored word as it was.
            EXPECT_EQ(c_->query("SELECT f_value FROM systemset WHERE name = ?", {counter}).first().text(0), word);
        }
    }
}

TEST_P(CountersTest, AnUnusedAutoNumberPassesOverTheNumbersAnotherKindHandedOut)
{
    // Retail and wholesale customers count apart in one table, both without a prefix.
    c_->execute("INSERT INTO customer (id, number, name) VALUES (1, '000001', '甲'), (2, '000002', '乙')");
    // 000001 and 000002 are in customer already, so the first free number is 000003. No customer
    // is then added with it, yet the next call gives 000004, because the counter itself has moved
    // on.
    EXPECT_EQ(db::NextUnusedAutoNumber(*c_, "批发客户", "customer"), "000003");
    EXPECT_EQ(db::NextUnusedAutoNumber(*c_, "批发客户", "customer"), "000004");
    EXPECT_EQ(db::NextUnusedAutoNumber(*c_, "商品", "goods"), "000001");
}

TEST_P(CountersTest, AReservedBlockHoldsTheIdsThatSingleCallsWouldHandOut)
{
    // Missing counters: the table's ids start at 1, systemset's after its own counter row.
    EXPECT_EQ(db::ReserveTableIds(*c_, "submonth", 27), 1);
    // The first block covers 1 to 27, so a single call gets 28; the block of three then covers 29
    // to 31, and the next single id is 32.
    EXPECT_EQ(db::NextTableId(*c_, "submonth"), 28);
    EXPECT_EQ(db::ReserveTableIds(*c_, "submonth", 3), 29);
    EXPECT_EQ(db::NextTableId(*c_, "submonth"), 32);
    c_->execute("DELETE FROM systemset");
    // systemset's new counter row takes id 1, so the block of four is 2 to 5 and the next id is 6.
    EXPECT_EQ(db::ReserveTableIds(*c_, "systemset", 4), 2);
    EXPECT_EQ(db::NextTableId(*c_, "systemset"), 6);
}

TEST_P(CountersTest, RolledBackAllocationIsUndone)
{
    {
        // The scope ends without a commit, so the counter raised inside it is undone and 1 is
        // handed out again.
        db::Transaction tx(*c_);
        EXPECT_EQ(db::NextTableId(*c_, "maincheck"), 1);
    }
    EXPECT_EQ(db::NextTableId(*c_, "maincheck"), 1);
}

TEST_P(CountersTest, TwoConnectionsNeverGetTheSameId)
{
    constexpr int kEach = 1000;
    std::vector<qint64> ids[2];
    std::string failures[2];
    auto allocate = [&](int who) {
        // An exception leaving a thread's function would end the whole program, so it is kept as
        // text and checked after the joins. Each thread writes only its own slot of `ids` and
        // `failures`, which needs no lock.
        try {
            auto c = scratch_->connect();
            for (int i = 0; i < kEach; ++i) {
                db::Transaction tx(*c);
                ids[who].push_back(db::NextTableId(*c, "detailcheck"));
                tx.commit();
            }
        } catch (const std::exception &e) {
            failures[who] = e.what();
        }
    };
    std::thread a(allocate, 0), b(allocate, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    QSet<qint64> distinct;
    for (const auto &list : ids)
        for (qint64 id : list)
            distinct.insert(id);
    EXPECT_EQ(distinct.size(), 2 * kEach);
    // 2000 different ids from 1 up with a largest of 2000 leave no gap, so no allocation was lost
    // either.
    EXPECT_EQ(*std::max_element(distinct.begin(), distinct.end()), 2 * kEach);
}

INSTANTIATE_TEST_SUITE_P(Engines, CountersTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace counters_test
