// readtemp as the detail window reads it back: FillReadTemp stores each
// value as its own type, a text cut to its column's size by characters, a
// short row's missing values NULL, and makes the table anew on each fill;
// ServeReadTemp's table over the rows reads exactly as that copy does, also
// after another connection changed the file's tables, takes the place of the
// last served rows, and goes when dropped.

#include "client/core/readtemp.h"
#include "client/core/scratch_database.h"
#include "platform/db/column.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/settings_database.h"
#include "platform/db/sqlite_statement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace readtemp_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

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

struct StoredCase {
    QVariantList row;
    QStringList stored;
};

const QList<StoredCase> &StoredCases()
{
    static const QList<StoredCase> cases = {
        {{7, u"零售单"_s, u"眼镜架子"_s, 12.5}, {u"integer:7"_s, u"text:零售单"_s, u"text:眼镜架"_s, u"real:12.5"_s}},
        {{qint64(8), u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥"_s, u"ab"_s, 3},
         {u"integer:8"_s, u"text:甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉"_s, u"text:ab"_s, u"real:3.0"_s}},
        {{4.0, u"a"_s, u"b"_s, qint64(2)}, {u"integer:4"_s, u"text:a"_s, u"text:b"_s, u"real:2.0"_s}},
        {{4.5, u"a"_s, u"b"_s, 0.0}, {u"real:4.5"_s, u"text:a"_s, u"text:b"_s, u"real:0.0"_s}},
        {{QVariant(), QString(), QString(u""_s), QVariant()}, {u"null:"_s, u"null:"_s, u"text:"_s, u"null:"_s}},
        {{9, u"短"_s}, {u"integer:9"_s, u"text:短"_s, u"null:"_s, u"null:"_s}},
        // Values that the table converts: served through a copy.
        {{u"10"_s, 12.5, u"x"_s, u"2.5"_s}, {u"integer:10"_s, u"text:12.5"_s, u"text:x"_s, u"real:2.5"_s}},
    };
    return cases;
}

TEST_F(ReadTempTest, StoresEachValueAsItsTypeWithTextsCutToTheirColumns)
{
    for (const StoredCase &c : StoredCases()) {
        client::FillReadTemp(*scratch, layout, {c.row});
        EXPECT_EQ(stored(), c.stored) << c.row.value(0).toString().toStdString();
    }
}

TEST_F(ReadTempTest, ServedRowsReadAsTheirCopy)
{
    for (const StoredCase &c : StoredCases()) {
        client::ServeReadTemp(*scratch, layout, {c.row});
        EXPECT_EQ(stored(), c.stored) << c.row.value(0).toString().toStdString();
    }
}

// The selected columns' rows as kept are the rows a select of them reads
// from the table over them: names, types, values and NULLs.
TEST_F(ReadTempTest, KeptRowsOfSelectedColumnsReadAsTheirSelect)
{
    for (const StoredCase &c : StoredCases()) {
        client::RowsByColumn rows(layout, {3, 1, 0});
        rows.append(c.row);
        if (!rows.keptAsTheyAre())
            continue; // served through a copy, read back by the select
        const db::RowSet kept = rows.selected();
        client::ServeReadTemp(*scratch, std::move(rows));
        const db::RowSet read = scratch->query(u"select AMOUNT,\"name\",id from readtemp"_s);
        ASSERT_EQ(kept.columns(), read.columns()) << c.row.value(0).toString().toStdString();
        ASSERT_EQ(kept.size(), read.size());
        for (qsizetype column = 0; column < read.columnCount(); ++column) {
            const QVariant a = kept.value(0, column), b = read.value(0, column);
            EXPECT_EQ(a.typeId(), b.typeId()) << column;
            EXPECT_EQ(a, b) << column;
            EXPECT_EQ(db::IsSqlNull(a), db::IsSqlNull(b)) << column;
        }
    }
}

// Rows that read the same, value by value, type by type.
void ExpectSameRows(const client::RowsByColumn &got, const client::RowsByColumn &expected)
{
    EXPECT_EQ(got.keptAsTheyAre(), expected.keptAsTheyAre());
    const QList<QVariantList> expectedRows = expected.lists(), gotRows = got.lists();
    ASSERT_EQ(gotRows.size(), expectedRows.size());
    for (qsizetype row = 0; row < gotRows.size(); ++row)
        for (qsizetype i = 0; i < expectedRows[row].size(); ++i) {
            EXPECT_EQ(gotRows[row][i].typeId(), expectedRows[row][i].typeId()) << row << "," << i;
            EXPECT_EQ(gotRows[row][i], expectedRows[row][i]) << row << "," << i;
        }
}

// Rows given by column after a row appended read as their values appended
// in the rows would: texts that fit shared as they are, numbers of the
// column's type kept, anything else converted as a row's.
TEST_F(ReadTempTest, AColumnTakenWholeReadsAsItsValuesAppendedInTheRows)
{
    const QList<StoredCase> &all = StoredCases();
    for (const QList<StoredCase> &cases : {all, all.first(all.size() - 1)}) {
        // Columns of all the cases' values hold mixed types; a case's own
        // columns hold one type each.
        client::RowsByColumn appended(layout, {3, 1, 0});
        client::RowsByColumn byColumn(layout, {3, 1, 0});
        client::RowsByColumn byCase(layout, {3, 1, 0});
        for (client::RowsByColumn *rows : {&appended, &byColumn, &byCase})
            rows->append(all.first().row);
        QList<db::ColumnValues> columns(layout.columns.size());
        for (const StoredCase &c : cases) {
            appended.append(c.row);
            QList<db::ColumnValues> own(layout.columns.size());
            for (qsizetype column = 0; column < columns.size(); ++column) {
                columns[column].append(c.row.value(column));
                own[column].append(c.row.value(column));
            }
            byCase.appendColumns(own);
        }
        byColumn.appendColumns(columns);
        SCOPED_TRACE(testing::Message() << "by column, " << cases.size() << " rows");
        ExpectSameRows(byColumn, appended);
        ExpectSameRows(byCase, appended);
    }
}

// Number columns whose NULLs came typed as numbers (PostgreSQL's rows give
// them so) are taken whole, their NULLs reading as a select's.
TEST_F(ReadTempTest, NumberColumnsTakenWholeReadTheirTypedNullsAsASelectDoes)
{
    const QVariant nullWhole = db::NullOf(db::ColumnType::Integer), nullFloat = db::NullOf(db::ColumnType::Float);
    const QList<QVariantList> rows = {{qint64(1), u"a"_s, u"b"_s, 2.5},
                                      {nullWhole, u"c"_s, u"d"_s, nullFloat},
                                      {qint64(3), u"e"_s, u"f"_s, nullFloat}};
    client::RowsByColumn appended(layout, {3, 1, 0});
    client::RowsByColumn byColumn(layout, {3, 1, 0});
    QList<db::ColumnValues> columns(layout.columns.size());
    for (const QVariantList &row : rows) {
        appended.append(row);
        for (qsizetype column = 0; column < columns.size(); ++column)
            columns[column].append(row[column]);
    }
    byColumn.appendColumns(columns);
    ExpectSameRows(byColumn, appended);
    for (const qsizetype column : {0, 2}) {
        const QVariant null = byColumn.selected().value(1, column);
        EXPECT_TRUE(db::IsSqlNull(null)) << column;
        EXPECT_EQ(null.typeId(), db::SqliteNull().typeId()) << column;
    }
}

TEST_F(ReadTempTest, ServedRowsOutliveAnotherConnectionsChangeAndGoWhenDropped)
{
    const QList<QVariantList> rows = {{1, u"a"_s, u"b"_s, 1.0}, {2, u"c"_s, u"d"_s, 2.0}};
    client::ServeReadTemp(*scratch, layout, rows);
    {
        db::ConnectionSettings settings;
        settings.database = client::ScratchDatabasePath(folder.path());
        db::Connection other(settings);
        other.executeDirect(u"CREATE TABLE other (id INTEGER)"_s);
    }
    EXPECT_EQ(scratch->query(u"select sum(amount), count(*) from readtemp"_s).first().text(0), u"3"_s);
    client::DropReadTemp(*scratch);
    EXPECT_THROW(scratch->query(u"select count(*) from readtemp"_s), db::DbError);
    client::FillReadTemp(*scratch, layout, rows); // a copy after the table over rows
    EXPECT_EQ(scratch->query(u"select count(*) from readtemp"_s).first().integer(0), 2);
}

TEST_F(ReadTempTest, ServedRowsReplaceTheLastOfTheSameOrOtherColumns)
{
    client::ServeReadTemp(*scratch, layout, {{1, u"a"_s, u"b"_s, 1.0}, {2, u"c"_s, u"d"_s, 2.0}});
    EXPECT_EQ(scratch->query(u"select count(*) from readtemp"_s).first().integer(0), 2);
    client::ServeReadTemp(*scratch, layout, {{3, u"e"_s, u"f"_s, 3.0}});
    EXPECT_EQ(stored(), (QStringList{u"integer:3"_s, u"text:e"_s, u"text:f"_s, u"real:3.0"_s}));
    client::ServeReadTemp(*scratch, client::ScratchTable(client::kReadTemp, u"id:i total:f"_s), {{4, 5.5}});
    EXPECT_EQ(scratch->query(u"select id, total from readtemp"_s).first().text(1), u"5.5"_s);
    EXPECT_THROW(scratch->query(u"select amount from readtemp"_s), db::DbError);
}

TEST_F(ReadTempTest, AFillReplacesTheRowsOfTheLastAndADropRemovesTheTable)
{
    client::FillReadTemp(*scratch, layout, {{1, u"a"_s, u"b"_s, 1.0}, {2, u"c"_s, u"d"_s, 2.0}});
    client::FillReadTemp(*scratch, layout, {{3, u"e"_s, u"f"_s, 3.0}});
    EXPECT_EQ(stored(), (QStringList{u"integer:3"_s, u"text:e"_s, u"text:f"_s, u"real:3.0"_s}));
    client::DropReadTemp(*scratch);
    EXPECT_FALSE(scratch->hasTable(client::kReadTemp));
}

} // namespace readtemp_test
