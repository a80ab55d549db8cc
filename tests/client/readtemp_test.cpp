// FillReadTemp as the detail window reads readtemp back: each value stored
// as its own type, a text cut to its column's size by characters, a short
// row's missing values NULL, and the table made anew on each fill.

#include "client/shell/readtemp.h"
#include "client/shell/scratch_database.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

class ReadTempTest : public testing::Test
{
protected:
    // The stored value and its SQLite type of each column of the one row of readtemp.
    QStringList stored()
    {
        QStringList values;
        const db::RowSet rows = scratch->query(
            u"select typeof(id)||':'||coalesce(id,''),typeof(name)||':'||coalesce(name,''),"
            u"typeof(note)||':'||coalesce(note,''),typeof(amount)||':'||coalesce(amount,'') from readtemp"_s);
        for (const db::Row &row : rows)
            for (int column = 0; column < 4; ++column)
                values << row.text(column);
        return values;
    }

    QTemporaryDir folder;
    std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder.path());
    std::unique_ptr<db::Connection> scratch = client::OpenScratchDatabase(folder.path(), *health);
    const db::TableDef layout = client::ScratchTable(client::kReadTemp, u"id:i name:t note:t3 amount:f"_s);
};

TEST_F(ReadTempTest, StoresEachValueAsItsTypeWithTextsCutToTheirColumns)
{
    struct Case {
        QVariantList row;
        QStringList stored;
    };
    const QList<Case> cases = {
        {{7, u"零售单"_s, u"眼镜架子"_s, 12.5}, {u"integer:7"_s, u"text:零售单"_s, u"text:眼镜架"_s, u"real:12.5"_s}},
        {{qint64(8), u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥"_s, u"ab"_s, 3},
         {u"integer:8"_s, u"text:甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉"_s, u"text:ab"_s, u"real:3.0"_s}},
        {{QVariant(), QString(), QVariant(), QVariant()}, {u"null:"_s, u"text:"_s, u"null:"_s, u"null:"_s}},
        {{9, u"短"_s}, {u"integer:9"_s, u"text:短"_s, u"null:"_s, u"null:"_s}},
    };
    for (const Case &c : cases) {
        client::FillReadTemp(*scratch, layout, {c.row});
        EXPECT_EQ(stored(), c.stored) << c.row.value(0).toString().toStdString();
    }
}

TEST_F(ReadTempTest, AFillReplacesTheRowsOfTheLastAndADropRemovesTheTable)
{
    client::FillReadTemp(*scratch, layout, {{1, u"a"_s, u"b"_s, 1.0}, {2, u"c"_s, u"d"_s, 2.0}});
    client::FillReadTemp(*scratch, layout, {{3, u"e"_s, u"f"_s, 3.0}});
    EXPECT_EQ(stored(), (QStringList{u"integer:3"_s, u"text:e"_s, u"text:f"_s, u"real:3.0"_s}));
    client::DropReadTemp(*scratch);
    EXPECT_FALSE(scratch->hasTable(client::kReadTemp));
}

} // namespace
