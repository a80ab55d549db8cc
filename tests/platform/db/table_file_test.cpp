/*
 * Round-trips rows through WriteTableFile, MergeTableFile and ReadTableFile, then feeds the reader
 * files it must refuse with TableFileError. The refused files are made from the bytes of a sound
 * file or by running SQL directly through sqlite3, which bypasses the writer. Each test has its
 * own temporary folder, so equal file names in two tests do not meet.
 */
#include "platform/db/table_file.h"
#include "platform/db/table_file_format.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kalvo::db {
namespace table_file_test {

using namespace Qt::StringLiterals;

RowSet Partners(const QList<QVariantList> &rows)
{
    // Row values are positional: every list passed in must follow this column order.
    RowSet set({{u"id"_s, ColumnType::Integer},
                {u"name"_s, ColumnType::Text},
                {u"ysmoney"_s, ColumnType::Float},
                {u"photo"_s, ColumnType::Blob}});
    for (const QVariantList &row : rows)
        set.append(row);
    return set;
}

// Returns void because the ASSERT macros leave the function with a plain return.
void Sql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class TableFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(TableFileTest, RowsComeBackAsStored)
{
    const QString file = path(u"customer.db"_s);
    // 0.1 + 0.2 is not exactly 0.3, so any rounding on the way shows in the exact comparison
    // below. The blob starts with a zero byte and needs its length, 3, spelled out. Rows 2 and 3
    // keep empty text and null text apart.
    WriteTableFile(file, u"Customer"_s,
                   Partners({{1, u"喆 %|^=&"_s, 0.1 + 0.2, QByteArray("\0\1\2", 3)},
                             {2, u""_s, NullOf(ColumnType::Float), NullOf(ColumnType::Blob)},
                             {3, NullOf(ColumnType::Text), -5.0, QByteArray()}}));
    const TableFile read = ReadTableFile(file);
    // Written as "Customer", read back in lower case.
    EXPECT_EQ(read.table, u"customer"_s);
    EXPECT_EQ(read.rows.columns(), Partners({}).columns());
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0].text(u"name"), u"喆 %|^=&"_s);
    EXPECT_EQ(read.rows[0].number(u"ysmoney"), 0.1 + 0.2);
    EXPECT_EQ(read.rows[0].value(u"photo").toByteArray(), QByteArray("\0\1\2", 3));
    EXPECT_FALSE(read.rows[1].isNull(u"name"));
    EXPECT_TRUE(read.rows[1].isNull(u"ysmoney"));
    EXPECT_TRUE(read.rows[2].isNull(u"name"));
    EXPECT_FALSE(QFile::exists(file + u".part"_s));
}

TEST_F(TableFileTest, AMergeReplacesByIdAndAppendsTheRest)
{
    const QString file = path(u"customer.db"_s);
    // The file does not exist yet, so this first merge also creates it.
    MergeTableFile(file, u"customer"_s, Partners({{1, u"甲"_s, 1.0, QByteArray()}, {2, u"乙"_s, 2.0, QByteArray()}}));
    RowSet fewer({{u"id"_s, ColumnType::Integer}, {u"name"_s, ColumnType::Text}});
    fewer.append({2, u"乙二"_s});
    fewer.append({5, u"戊"_s});
    // Id 2 is in both sets and id 5 is new: 2 + 2 - 1 = 3 rows. The replaced row is not blended
    // with the old one: its ysmoney, 2.0 before, becomes null because the new set lacks that
    // column.
    MergeTableFile(file, u"customer"_s, fewer);
    const TableFile read = ReadTableFile(file);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0].text(u"name"), u"甲"_s);
    EXPECT_EQ(read.rows[1].text(u"name"), u"乙二"_s);
    EXPECT_TRUE(read.rows[1].isNull(u"ysmoney"));
    EXPECT_EQ(read.rows[2].integer(u"id"), 5);
}

TEST_F(TableFileTest, FilesNotOursOrDamagedAreRefused)
{
    const QString ours = path(u"ours.db"_s);
    WriteTableFile(ours, u"store"_s, Partners({{1, u"一店"_s, 0.0, QByteArray()}}));
    QFile source(ours);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    // Uses EXPECT, since ASSERT cannot return from a lambda that yields a value. The QFile closes
    // on return, so the content is on disk before Sql or the reader opens it.
    const auto written = [this](const QString &name, const QByteArray &content) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path(name);
    };
    const QString foreign = path(u"foreign.db"_s);
    Sql(foreign, "CREATE TABLE store (id INTEGER)");
    // Starts as a sound copy, so the added trigger is the only ground for refusal; the view below
    // works alike.
    const QString trigger = written(u"trigger.db"_s, bytes);
    Sql(trigger, "CREATE TRIGGER t AFTER INSERT ON store BEGIN DELETE FROM store; END");
    const QString view = written(u"view.db"_s, bytes);
    Sql(view, "CREATE VIEW v AS SELECT 1");
    QByteArray damaged = bytes;
    // This is the high byte of a two-byte big-endian count: one row's 0x0001 becomes 0x7f01, or
    // 32513 cells.
    damaged[kTableFilePageSize + 3] = '\x7f'; // the table page's cell count, past its end

    const QStringList refused{written(u"garbage.db"_s, "not a table file at all"),
                              foreign,
                              trigger,
                              view,
                              written(u"truncated.db"_s, bytes.left(150)),
                              written(u"damaged.db"_s, damaged),
                              path(u"missing.db"_s)};
    for (const QString &file : refused)
        EXPECT_THROW(ReadTableFile(file), TableFileError) << file.toStdString();
    // The same file reads with the default bound on the next line, so the refusal comes from the
    // 100 and not from the content.
    EXPECT_THROW(ReadTableFile(ours, 100), TableFileError);
    EXPECT_NO_THROW(ReadTableFile(ours));
}

} // namespace table_file_test
} // namespace kalvo::db
