// The local copies of a result in the scratch database: the sales kinds'
// copy read back in the kind's order, 销售月报查询's days summed into months
// of their year; both tables gone afterwards.

#include "client/query/local_copy.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace local_copy_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Gives each test a scratch database of its own in a temporary folder. The folder is declared
// first because opening the database needs its path, and members are destroyed in reverse, so the
// connection goes before the folder does.
class LocalCopy : public testing::Test
{
protected:
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> scratch = db::OpenSettingsDatabase(folder.path());
};

// Each row as its cells joined by bars; a NULL reads as an empty text, so it shows as nothing
// after the last bar.
QStringList RowTexts(const db::RowSet &rows)
{
    QStringList texts;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList cells;
        for (qsizetype c = 0; c < rows.columnCount(); ++c)
            cells << rows[i].text(c);
        texts << cells.join(u'|');
    }
    return texts;
}

// The January row comes first in the input but last in the output, as months sort by year and
// month. The two December days add up to 1 + 3 = 4 pieces and 10 + 30.25 = 40.25 in sales.
TEST_F(LocalCopy, MonthsOfDifferentYearsStayApartInTheirOrder)
{
    db::RowSet result({{u"rq"_s, db::ColumnType::Text},
                       {u"xsnumber"_s, db::ColumnType::Float},
                       {u"xsje"_s, db::ColumnType::Float},
                       {u"xscb"_s, db::ColumnType::Float},
                       {u"xsml"_s, db::ColumnType::Float}});
    result.append({u"2025-01-03"_s, 2.0, 20.5, 12.0, 8.5});
    result.append({u"2024-12-05"_s, 1.0, 10.0, 6.0, 4.0});
    result.append({u"2024-12-20"_s, 3.0, 30.25, 18.0, 12.25});

    const db::RowSet months = client::MonthlySales(*scratch, result);

    EXPECT_EQ(RowTexts(months),
              (QStringList{u"2024-12|2024-12|4|40.25|24|16.25"_s, u"2025-01|2025-01|2|20.5|12|8.5"_s}));
    // The month fills the first two columns of the result, which moves xsje from index 2 to 3.
    EXPECT_EQ(months.columns()[3].name, u"xsje"_s);
    EXPECT_FALSE(scratch->hasTable(u"readtemp"_s));
}

// The values are chosen to break carelessly built SQL: a column named after the reserved word
// "group", a text with an apostrophe and a NULL, which comes last in the descending order.
TEST_F(LocalCopy, TheCopyKeepsTheResultsColumnsAndTakesTheOrder)
{
    db::RowSet result(
        {{u"id"_s, db::ColumnType::Integer}, {u"group"_s, db::ColumnType::Text}, {u"xssl"_s, db::ColumnType::Float}});
    result.append({qint64(1), u"O'Neil"_s, 2.5});
    result.append({qint64(2), u"b"_s, QVariant()});
    result.append({qint64(3), u"c"_s, 7.0});

    EXPECT_EQ(RowTexts(*client::SortedLocally(*scratch, result, u"order by xssl desc"_s)),
              (QStringList{u"3|c|7"_s, u"1|O'Neil|2.5"_s, u"2|b|"_s}));
    EXPECT_EQ(RowTexts(*client::SortedLocally(*scratch, result, u"order by \"group\""_s)),
              (QStringList{u"1|O'Neil|2.5"_s, u"2|b|"_s, u"3|c|7"_s}));
    // Without an order clause only the row count is checked.
    EXPECT_EQ(client::SortedLocally(*scratch, result, {})->size(), 3);
    EXPECT_FALSE(scratch->hasTable(u"spxscx"_s));
}

TEST_F(LocalCopy, AnOrderOnAColumnTheResultLacksGivesNothingAndLeavesNoTable)
{
    db::RowSet result({{u"id"_s, db::ColumnType::Integer}, {u"xsje"_s, db::ColumnType::Float}});
    result.append({qint64(1), 2.5});

    // A failing order yields an empty result instead of an exception. The table has to go on this
    // path too, because the next call makes its copy under the same name.
    EXPECT_FALSE(client::SortedLocally(*scratch, result, u"order by ml desc"_s));
    EXPECT_FALSE(scratch->hasTable(u"spxscx"_s));
    EXPECT_EQ(client::SortedLocally(*scratch, result, u"order by xsje"_s)->size(), 1) << "the next run goes on";
}

} // namespace local_copy_test
