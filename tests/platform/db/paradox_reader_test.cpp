// Paradox tables written by pxlib come back with their values in the
// system's forms, GB2312 texts as the same text; damaged files are errors
// naming the table, never a crash.

#include "platform/db/paradox_reader.h"
#include "tests/support/paradox_writer.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
extern "C" { // pxlib's header declares C functions without saying so
#include <paradox.h>
}

namespace paradox_reader_test {

using namespace Qt::StringLiterals;
using namespace kalvo;
using db::ColumnType;
using db::ReadParadoxTable;

// Holds line breaks, tabs and a run of 200 characters that take two bytes each in GB2312, 400
// bytes in all, so a reader that cut the memo short or took characters for bytes would give back
// another text.
const QString kLongMemo = u"商品类别\r\n\t镜架\r\n\t镜片\r\n服务项目\r\n"_s + QString(200, QChar(u'镜'));

// Gives each test a temporary folder of its own, a sound goods table to start from, and a check
// that a damaged one is refused by name.
class ParadoxReaderTest : public testing::Test
{
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }

    // A "goods" table of a few rows with a memo in the memo file.
    QString writeGoods()
    {
        // The memo texts go to goods.mb beside the table, which the damage cases cut or remove.
        // The third row has NULL for both its name and its memo.
        test::WriteParadoxTable(path("goods.db"), {test::Long("id"), test::Alpha("name"), test::Memo("memo")},
                                {{1, "镜片甲", kLongMemo}, {2, "镜架乙", "短"}, {3, QVariant(), QVariant()}});
        return path("goods.db");
    }

    // Runs `damage`, then requires a ParadoxError that names "goods", so `file` must be that
    // table. A table read without an error is a non-fatal failure, which lets a caller's loop go
    // on to its next case; an exception of another type is not caught here and fails the test.
    void expectError(const QString &file, const std::function<void()> &damage)
    {
        damage();
        try {
            ReadParadoxTable(file);
            ADD_FAILURE() << "a damaged table was read";
        } catch (const db::ParadoxError &e) {
            EXPECT_EQ(e.table(), "goods") << e.what();
        }
    }

    QTemporaryDir dir_;
};

TEST_F(ParadoxReaderTest, ValuesOfEveryTypeComeBackInTheSystemsForms)
{
    const QDateTime at(QDate(2026, 12, 14), QTime(8, 30, 15));
    test::WriteParadoxTable(path("sample.db"),
                            {{"a", pxfAlpha, 20},
                             {"m", pxfMemoBLOb, 0},
                             {"f", pxfFmtMemoBLOb, 0},
                             {"s", pxfShort, 0},
                             {"l", pxfLong, 0},
                             {"n", pxfNumber, 0},
                             {"c", pxfCurrency, 0},
                             {"b", pxfLogical, 0},
                             {"d", pxfDate, 0},
                             {"t", pxfTime, 0},
                             {"ts", pxfTimestamp, 0},
                             {"bl", pxfBLOb, 0},
                             {"ai", pxfAutoInc, 0}},
                            {{"收款方式 %|^=&", kLongMemo, "格式", -7, 123456, 0.1 + 0.2, 12.5, true,
                              QDate(2026, 2, 28), at.time(), at, QByteArray("\x00\xff\xfe", 3), 9},
                             {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), false,
                              QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});

    const db::RowSet rows = ReadParadoxTable(path("sample.db"));

    // Currency is expected as Float like a plain number, while logical, time and timestamp fields
    // are expected as Text, so their values are compared as words below.
    const QList<ColumnType> types = {ColumnType::Text,    ColumnType::Text,  ColumnType::Text,  ColumnType::Integer,
                                     ColumnType::Integer, ColumnType::Float, ColumnType::Float, ColumnType::Text,
                                     ColumnType::Date,    ColumnType::Text,  ColumnType::Text,  ColumnType::Blob,
                                     ColumnType::Integer};
    ASSERT_EQ(rows.columnCount(), types.size());
    for (qsizetype i = 0; i < types.size(); ++i)
        EXPECT_EQ(rows.columns()[i].type, types[i]) << rows.columns()[i].name.toStdString();
    ASSERT_EQ(rows.size(), 2);
    const db::Row full = rows[0];
    EXPECT_EQ(full.text(u"a"), "收款方式 %|^=&");
    EXPECT_EQ(full.text(u"m"), kLongMemo);
    EXPECT_EQ(full.text(u"f"), "格式");
    EXPECT_EQ(full.integer(u"s"), -7);
    EXPECT_EQ(full.integer(u"l"), 123456);
    // The sum is not the same double as 0.3, so this exact comparison fails if the value passes
    // through a rounded decimal form.
    EXPECT_EQ(full.number(u"n"), 0.1 + 0.2);
    EXPECT_EQ(full.number(u"c"), 12.5);
    EXPECT_EQ(full.text(u"b"), "true");
    EXPECT_EQ(full.text(u"d"), "2026-02-28");
    EXPECT_EQ(full.text(u"t"), "08:30:15");
    EXPECT_EQ(full.text(u"ts"), "2026-12-14 08:30:15");
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end.
    EXPECT_EQ(full.value(u"bl").toByteArray(), QByteArray("\x00\xff\xfe", 3));
    EXPECT_EQ(full.integer(u"ai"), 9);

    const db::Row empty = rows[1];
    for (const char *column : {"a", "m", "f", "s", "l", "n", "c", "d", "t", "ts", "bl", "ai"})
        EXPECT_TRUE(empty.isNull(QString::fromLatin1(column))) << column;
    // The logical field was written as false, not NULL, in this row, so it is left out of the list
    // above.
    EXPECT_EQ(empty.text(u"b"), "false");
}

TEST_F(ParadoxReaderTest, AFieldOfAnotherTypeIsAnErrorNamingIt)
{
    // The only value in the bytes field is NULL, so the refusal has to come from the field's type
    // and not from its contents.
    test::WriteParadoxTable(path("goods.db"), {test::Long("id"), {"raw", pxfBytes, 4}}, {{1, QVariant()}});
    try {
        ReadParadoxTable(path("goods.db"));
        FAIL() << "a bytes field was read";
    } catch (const db::ParadoxError &e) {
        EXPECT_EQ(e.table(), "goods");
        EXPECT_TRUE(e.reason().contains("raw")) << e.what();
    }
}

TEST_F(ParadoxReaderTest, DamagedTablesAreErrorsNamingTheTable)
{
    // Both helpers return the damage as a function to run later. It captures by value, since the
    // helper's parameters are gone by the time expectError() calls it.
    const auto truncate = [](const QString &file, qint64 size) { return [=] { QFile::resize(file, size); }; };
    const auto setCount = [](const QString &file, quint32 count) {
        return [=] {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // The header keeps its record count at byte 6 as four little-endian bytes, hence the
            // conversion before the raw write.
            f.seek(6);
            const quint32 le = qToLittleEndian(count);
            f.write(reinterpret_cast<const char *>(&le), 4);
        };
    };
    struct Case {
        const char *what;
        // Takes the table's path, its size and the memo file's size, and returns the action that
        // does the damage.
        std::function<std::function<void()>(const QString &, qint64, qint64)> damage;
    };
    // The counts are measured against the three rows of writeGoods(): 4 claims one row more than
    // was written.
    const QList<Case> cases = {
        {"empty", [&](const QString &f, qint64, qint64) { return truncate(f, 0); }},
        {"cut inside the header", [&](const QString &f, qint64, qint64) { return truncate(f, 100); }},
        {"cut inside the records", [&](const QString &f, qint64 size, qint64) { return truncate(f, size - 3000); }},
        {"count far too large", [&](const QString &f, qint64, qint64) { return setCount(f, 0x7fffffff); }},
        {"count one too large", [&](const QString &f, qint64, qint64) { return setCount(f, 4); }},
        {"memo file cut",
         [&](const QString &f, qint64, qint64 memo) { return truncate(QString(f).replace(".db", ".mb"), memo / 2); }},
        {"memo file gone",
         [&](const QString &f, qint64, qint64) { return [=] { QFile::remove(QString(f).replace(".db", ".mb")); }; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The table is written again for each case, as the last one left it damaged. Reading three
        // rows first shows that the error afterwards comes from the damage alone.
        const QString file = writeGoods();
        ASSERT_EQ(ReadParadoxTable(file).size(), 3);
        expectError(file, c.damage(file, QFileInfo(file).size(), QFileInfo(path("goods.mb")).size()));
    }
}

TEST_F(ParadoxReaderTest, TruncationAtAnyPlaceIsAnErrorOrTheWholeTable)
{
    const QString original = writeGoods();
    // The memo file is copied whole under the cut table's name, so only the .db file is short in
    // this test.
    QFile::copy(path("goods.mb"), path("cut.mb"));
    QFile source(original);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // The sizes run 0, 37, 74 and on, staying below the full length, so the cuts fall in the
    // header as well as after it.
    for (qsizetype size = 0; size < bytes.size(); size += 37) {
        QFile damaged(path("cut.db"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(bytes.left(size));
        // Closing writes out what QFile still buffers; otherwise the reader could meet a shorter
        // file than `size` says.
        damaged.close();
        try {
            const db::RowSet rows = ReadParadoxTable(path("cut.db"));
            // A cut table that still reads must give all three rows; fewer rows without an error
            // would be a silent loss.
            ASSERT_EQ(rows.size(), 3) << size;
            EXPECT_EQ(rows[0].text(u"memo"), kLongMemo) << size;
        } catch (const db::ParadoxError &e) {
            EXPECT_EQ(e.table(), "cut") << size;
        }
    }
}

TEST_F(ParadoxReaderTest, AFileOverTheBoundIsNotRead)
{
    const QString file = writeGoods();
    // The table is sound and the bound is one byte below its size, so only the bound can refuse
    // it.
    EXPECT_THROW(ReadParadoxTable(file, QFileInfo(file).size() - 1), db::ParadoxError);
}

} // namespace paradox_reader_test
