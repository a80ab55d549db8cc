// The retail-customer clean-up on a real server: two questions before
// anything is sent, the customers with zero balances removed with their case
// records, a second run, and the replies the window shows.

#include "client/masterdata/tfkhclear.h"
#include "platform/db/connection.h"
#include "tests/client/masterdata/chooser_fixture.h"

#include <QToolButton>

namespace tfkhclear_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Runs the clean-up window against four seeded customers. cleanUp() plays one visit to the window
// with prepared answers, and customers() and caseRecords() then read from the account set what the
// server really removed.
class CleanupTest : public test::ChooserFixture
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto db = accountSet();
        // 501 has zero balances; 502 lies in a sub-category and has a NULL balance, which must
        // count as zero. 503 still has 0.01 and 504 is a wholesale customer, so both must stay.
        db->execute(u"INSERT INTO customer (id, number, name, class, ysmoney, yfmoney) VALUES "
                    u"(501, 'L01', '王一', '/零售客户', 0, 0), (502, 'L02', '王二', '/零售客户/会员', NULL, 0), "
                    u"(503, 'L03', '王三', '/零售客户', 0.01, 0), (504, 'W01', '批发一', '/批发客户', 0, 0)"_s);
        db->execute(u"INSERT INTO customerbl (id, customerid) VALUES (1, 501), (2, 503)"_s);
    }

    // Opens the window, presses "清理(&E)" and gives `answers` to the
    // questions; answers whether the window closed itself.
    bool cleanUp(client::TFmain &main, const QList<ui::Button> &answers)
    {
        // The questions come up while click() is running, so their answers have to be queued
        // beforehand.
        for (const ui::Button answer : answers)
            prompter_.queueAnswer(answer);
        bool closed = true;
        driver_.then([&closed](QDialog &window) {
            window.findChild<QToolButton *>(u"SpeedButton1"_s)->click();
            // click() returns after the handler has finished, questions included, so the
            // visibility read here is the final outcome.
            closed = !window.isVisible();
            EXPECT_TRUE(window.isEnabled());
        });
        main.OpenWindow({u"TFkhclear"_s, {}});
        return closed;
    }

    QList<qint64> customers()
    {
        QList<qint64> ids;
        for (const db::Row &row : accountSet()->query(u"SELECT id FROM customer ORDER BY id"_s))
            ids << row.integer(0);
        return ids;
    }

    qint64 caseRecords() { return accountSet()->query(u"SELECT COUNT(*) FROM customerbl"_s).first().integer(0); }
};

TEST_P(CleanupTest, EitherNoSendsNothing)
{
    auto main = loggedIn();
    // The first No ends the run after one question. The second run gets as far as its second
    // question, which makes three in all.
    EXPECT_FALSE(cleanUp(*main, {ui::Button::No}));
    EXPECT_FALSE(cleanUp(*main, {ui::Button::Yes, ui::Button::No}));
    EXPECT_EQ(prompter_.shown().size(), 3) << "three questions, no message";
    EXPECT_EQ(customers(), (QList<qint64>{501, 502, 503, 504}));
    EXPECT_EQ(prompter_.texts().filter(client::kCleanupDone).size(), 0);
}

TEST_P(CleanupTest, YesTwiceRemovesTheRetailCustomersWithoutBalancesAndSaysSoAgainOnASecondRun)
{
    auto main = loggedIn();
    EXPECT_TRUE(cleanUp(*main, {ui::Button::Yes, ui::Button::Yes}));
    EXPECT_EQ(customers(), (QList<qint64>{503, 504}));
    // The record of 501 went with its customer; the one of 503 stays.
    EXPECT_EQ(caseRecords(), 1);
    // Nothing is left to remove now, yet the run reports success again, hence two messages below.
    EXPECT_TRUE(cleanUp(*main, {ui::Button::Yes, ui::Button::Yes}));
    EXPECT_EQ(customers(), (QList<qint64>{503, 504}));
    EXPECT_EQ(prompter_.texts().filter(client::kCleanupDone).size(), 2);
}

TEST_P(CleanupTest, TheServersRefusalIsShownAndTheWindowStays)
{
    // The right is explicitly set to "false", so the refusal comes after both questions were
    // answered Yes.
    addOperator(7, u"店员"_s, test::kTestPassword, {}, {{u"客户清理权限"_s, u"false"_s}});
    auto main = loggedIn(u"店员"_s);
    EXPECT_FALSE(cleanUp(*main, {ui::Button::Yes, ui::Button::Yes}));
    EXPECT_EQ(prompter_.texts().last(), u"对不起，您没有此项操作的权限。"_s);
    EXPECT_EQ(customers().size(), 4);
}

// Needs no server, so it is a plain TEST outside the engine suite. Replies other than "true" and
// "false" are shown as they are.
TEST(CleanupReplyTest, EachReplyHasItsText)
{
    EXPECT_EQ(client::CleanupReplyText(u"true"_s), client::kCleanupDone);
    EXPECT_EQ(client::CleanupReplyText(u"false"_s), u"操作失败。"_s);
    EXPECT_EQ(client::CleanupReplyText(u"连接已断开。"_s), u"连接已断开。"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, CleanupTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfkhclear_test
