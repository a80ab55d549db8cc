// The month-end checks without the window: the dates shown, the name
// proposed, the refusals in their order, and the replies of the server.

#include "client/documents/month_end.h"
#include "common/replies.h"

#include <QList>
#include <gtest/gtest.h>

namespace documents_month_end_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

TEST(MonthEndTest, TheDatesAreTheOpenMonthsStartAndTheBusinessDateOrNothing)
{
    // The dates come as a pair or not at all: without an open month even the business date is left
    // out. The proposed name is the year and month of the business date.
    EXPECT_EQ(DatesOf(u"2006-03-01"_s, u"2006-03-31"_s), (MonthEndDates{u"2006-03-01"_s, u"2006-03-31"_s}));
    EXPECT_EQ(DatesOf(std::nullopt, u"2006-03-31"_s), MonthEndDates());
    EXPECT_EQ(ProposedMonthName(u"2006-03-31"_s), u"2006-03"_s);
}

TEST(MonthEndTest, RefusalsComeInTheirOrderAndComparedDatesAsTexts)
{
    // Held as an optional so that it can stand beside std::nullopt, which means no month is open.
    const std::optional<QString> march = u"2006-03-01"_s;
    struct Case {
        const char *what;
        QString name;
        std::optional<QString> start;
        QString workDate;
        QString refusal;
    };
    // The first case breaks two rules at once, an empty name and no open month, and so fixes that
    // the name is checked first. Dates of the form 2006-02-28 sort as texts just as they do as
    // days, so no parsing is needed. The start day itself is allowed, and an empty refusal means
    // the closing may go on.
    const QList<Case> cases = {
        {"an empty name first", QString(), std::nullopt, u"2006-02-28"_s, kNoMonthName},
        {"no open month", u"2006-03"_s, std::nullopt, u"2006-03-31"_s, kOpeningPhase},
        {"a date before the start", u"2006-03"_s, march, u"2006-02-28"_s, kBeforeMonthStart},
        {"the start itself passes", u"2006-03"_s, march, u"2006-03-01"_s, QString()},
        {"the month's last day passes", u"2006-03"_s, march, u"2006-03-31"_s, QString()},
        {"a name of spaces is a name", u"  "_s, march, u"2006-03-31"_s, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RefusalBeforeClosing(c.name, c.start, c.workDate), c.refusal) << c.what;
}

TEST(MonthEndTest, OnlyTheServersSuccessTextCloses)
{
    struct Case {
        QString reply;
        MonthEndOutcome outcome;
    };
    // The flag is true for one reply alone. A plain false, the failure text and an empty reply all
    // end in the same failure text, while other refusals are shown word for word.
    const QList<Case> cases = {
        {kMonthEndDone, {kMonthEndDone, true}},      {reply::kFalse, {reply::kFailed, false}},
        {reply::kFailed, {reply::kFailed, false}},   {QString(), {reply::kFailed, false}},
        {reply::kNoRight, {reply::kNoRight, false}}, {kMonthNameUsed, {kMonthNameUsed, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadMonthEndReply(c.reply), c.outcome) << c.reply.toStdString();
}

TEST(MonthEndTest, TheMonthNameIsQuotedInTheRead)
{
    // The name goes into the SQL as a literal, so each single quote in it has to be doubled, or
    // O'Neil would end the literal after the O.
    EXPECT_EQ(MonthSql(u"本月"_s), u"select * from monthtable where yf='本月'"_s);
    EXPECT_EQ(MonthSql(u"O'Neil's 3月"_s), u"select * from monthtable where yf='O''Neil''s 3月'"_s);
}

} // namespace documents_month_end_test
