// The business date of a session: only a real day "yyyy-mm-dd" is taken;
// anything else is answered and changes nothing.

#include "common/business_date.h"
#include "tests/support/server_method_test.h"

namespace business_date_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

TEST(BusinessDate, OnlyARealDayInItsOneForm)
{
    // 2024 is a leap year, so its 29 February exists; the same day of 2025 is among the bad ones.
    for (const char *good : {"2026-12-14", "2024-02-29"})
        EXPECT_TRUE(IsBusinessDate(good)) << good;
    // Being a real day is not enough: "2026-1-5" lacks its leading zeros and "2026-12-14 " has a
    // trailing space.
    for (const char *bad : {"31/02/2026", "2026-02-30", "2025-02-29", "yesterday", "2026-1-5", "2026-12-14 ", ""})
        EXPECT_FALSE(IsBusinessDate(bad)) << bad;
}

TEST(BusinessDate, AMonthOfTheCalendar)
{
    for (const auto &[year, month] : {std::pair("2026", "3"), {"2026", "03"}, {"2026", "12"}})
        EXPECT_TRUE(IsCalendarMonth(year, month)) << year << '-' << month;
    // The text counts as well as the number: "3" and "03" are both March, but "003" is refused
    // although it has the same value, and so is a year of two digits.
    for (const auto &[year, month] : {std::pair("2026", "13"),
                                      {"2026", "0"},
                                      {"2026", "003"},
                                      {"26", "3"},
                                      {"2026", ""},
                                      {"2026", "三"},
                                      {"2026", " 3"}})
        EXPECT_FALSE(IsCalendarMonth(year, month)) << year << '-' << month;
}

class SetparamTest : public test::ServerMethodTest
{};

TEST_P(SetparamTest, ABadDateIsRefusedAndTheSessionKeepsItsDate)
{
    for (const char *bad : {"31/02/2026", "2026-02-30", "yesterday"})
        EXPECT_EQ(Call("setparam", {WritePipeList({"超级用户", bad})}), kBadDate) << bad;
    const qint64 goods = AddRow("goods", {{"class", "/镜架"}, {"jhprice", 1}, {"downlimit", 5}});
    // The session's date is seen only through what it writes: this call makes a document from the
    // goods row, and the rq of its maincheck row shows which date was used.
    ASSERT_NE(Call("makejhd_query", {u"SELECT id, 5 AS tznumber FROM goods WHERE id = %1"_s.arg(goods)}), "false;");
    EXPECT_EQ(Text("SELECT rq FROM maincheck"), "2026-12-14"); // the date of the login
}

INSTANTIATE_TEST_SUITE_P(Engines, SetparamTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace business_date_test
