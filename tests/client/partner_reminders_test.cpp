// The condition lines of the partner reminders, translated with the shipped
// condition rows and run on both engines: birthdays match month and day only,
// a limit of 0 and an empty term mean none.

#include "client/core/condition_to_sql.h"
#include "client/shell/partner_reminders.h"
#include "platform/db/schema.h"
#include "platform/db/settings_database.h"
#include "tests/support/test_databases.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace partner_reminders_test {

using namespace kalvo;

// Each test runs once per engine, on a scratch database filled anew with the partners below.
class PartnerRemindersTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
        books_ = scratch_->connect();
        db::CreateSchema(*books_, db::AccountSetSchema());
        // The number of each partner names the case it stands for, and Listed() returns these
        // numbers. The dates are chosen around 2006-12-30, the work date of the test.
        const QList<QVariantList> partners = {
            // number, class, Birthday, iffc, fcrq, txrq, ystime, yftime, ysmoney, ysuplimit, yfmoney, yfuplimit
            {"birthday", "/零售客户", "1980-01-02", "", "", "", "", "", 0, 0, 0, 0},
            {"year-only", "/零售客户", "2001-02-15", "", "", "", "", "", 0, 0, 0, 0},
            {"month-day", "/零售客户", "01-02", "", "", "", "", "", 0, 0, 0, 0},
            {"recheck", "/零售客户", "", "是", "2006-12-30", "", "", "", 0, 0, 0, 0},
            {"wholesale", "/批发客户/华东", "", "", "", "2006-12-30", "", "", 0, 0, 0, 0},
            {"supplier", "/供货商", "", "", "", "2006-12-30", "", "", 0, 0, 0, 0},
            {"overdue", "/批发客户", "", "", "", "", "2006-12-01", "", 0, 0, 0, 0},
            {"payable-due", "/供货商", "", "", "", "", "", "2006-12-30", 0, 0, 0, 0},
            {"no-term", "/批发客户", "", "", "", "", "", "", 0, 0, 0, 0},
            {"not-yet", "/批发客户", "", "", "", "", "2007-01-05", "", 0, 0, 0, 0},
            {"over-limit", "/批发客户", "", "", "", "", "", "", 100, 50, 0, 0},
            {"no-limit", "/批发客户", "", "", "", "", "", "", 100, 0, 20, 0},
            {"payable-over", "/供货商", "", "", "", "", "", "", 0, 0, 80, 30},
        };
        qint64 id = 0;
        // Taken by value because the id is put in front, which turns the 12 listed values into the
        // 13 that the INSERT expects.
        for (QVariantList partner : partners) {
            partner.prepend(++id);
            books_->execute("INSERT INTO customer (id, number, class, Birthday, iffc, fcrq, txrq, ystime, yftime, "
                            "ysmoney, ysuplimit, yfmoney, yfuplimit) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                            partner);
        }
    }

    // Translates a condition line with the rows for definition and runs the result on the customer
    // table. The answer is a set, so the order in which an engine returns rows does not matter.
    QSet<QString> Listed(const QString &line, const QString &definition)
    {
        QString where, having;
        EXPECT_TRUE(client::ConditionToSql(line, where, definition, having, *health_)) << line.toStdString();
        // The query below has no HAVING clause, so a condition put there would be lost unnoticed.
        EXPECT_TRUE(having.isEmpty());
        QSet<QString> numbers;
        for (const db::Row &row : books_->query("SELECT number FROM customer WHERE " + where))
            numbers.insert(row.text(0));
        return numbers;
    }

    // The order of these members matters: health_ is opened in folder_ and so must follow it.
    // Destruction runs backwards, which closes books_ before its scratch database goes and health_
    // before its folder does.
    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> health_ = db::OpenSettingsDatabase(folder_.path());
    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> books_;
};

TEST_P(PartnerRemindersTest, EveryReminderFindsOnlyItsPartners)
{
    const QString partners = "往来客商自定义查询";
    const QString balances = "应收应付自定义查询";
    const QString date = "2006-12-30";
    // Three days after 2006-12-30 is 2007-01-02, so the year's end is crossed. The leading dash
    // matters: 2001-02-15 contains 01-02 but not -01-02. A birthday stored without a year has no
    // such dash and is matched by the second half.
    EXPECT_EQ(client::BirthdayCondition(date, 3), "生日 [包含] '-01-02' [或者] 生日 [等于] '01-02'");
    EXPECT_EQ(Listed(client::BirthdayCondition(date, 3), partners), (QSet<QString>{"birthday", "month-day"}));
    EXPECT_EQ(Listed(client::ReexaminationCondition(date), partners), QSet<QString>{"recheck"});
    EXPECT_EQ(client::ReminderDateCondition(date, "批发客户"),
              "提醒日期 [等于] '2006-12-30' [并且] 类别 [包含] '/批发客户'");
    // The class is matched as a part of the text, so the subclass /批发客户/华东 is found as well. The
    // supplier has the same reminder date and is kept out by its class.
    EXPECT_EQ(Listed(client::ReminderDateCondition(date, "批发客户"), partners), QSet<QString>{"wholesale"});
    EXPECT_EQ(Listed(client::ReminderDateCondition(date, "供货商"), partners), QSet<QString>{"supplier"});
    // A term that ends on the work date counts as due, as payable-due shows, while 2007-01-05 does
    // not. An empty term would sort before any date and has to be left out explicitly.
    EXPECT_EQ(Listed(client::OverdueCondition(date), balances), (QSet<QString>{"overdue", "payable-due"}));
    // 100 against a limit of 50 and 80 against 30 are over. The partner no-limit owes 100 and is
    // owed 20, but both its limits are 0.
    EXPECT_EQ(Listed(client::OverLimitCondition(), balances), (QSet<QString>{"over-limit", "payable-over"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerRemindersTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace partner_reminders_test
