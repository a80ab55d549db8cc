// Rows handed back through a window's result fields come back as they went.

#include "client/core/window_rows.h"

#include <gtest/gtest.h>

namespace window_rows_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

TEST(WindowRows, RowsComeBackWithTheirTextsAndNullsFoundByAnyLetterCase)
{
    // The names are declared as "id" and "Birthday" but read below in other letter cases.
    db::RowSet rows({{u"id"_s, db::ColumnType::Integer}, {u"Birthday"_s, db::ColumnType::Text}});
    rows.append({7, u"01-02"_s});
    // An empty QVariant is the null; it must survive the JSON as null, not turn into a text.
    rows.append({8, QVariant()});
    const db::RowSet back = client::RowsFromJson(client::RowsAsJson(rows));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].text(u"ID"), u"7"_s);
    EXPECT_EQ(back[0].text(u"birthday"), u"01-02"_s);
    EXPECT_TRUE(back[1].isNull(u"Birthday"));
    EXPECT_EQ(back[1].text(u"Birthday"), QString());
}

TEST(WindowRows, AnythingButAnArrayOfRowsGivesNoRows)
{
    // The object has the shape of a single row but lacks the array around it, so it gives no rows
    // either.
    for (const QString &text : {QString(), u"[]"_s, u"{\"id\":\"1\"}"_s, u"not json"_s})
        EXPECT_TRUE(client::RowsFromJson(text).isEmpty()) << text.toStdString();
}

} // namespace window_rows_test
