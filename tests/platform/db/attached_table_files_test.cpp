// Table files that an SQLite database fills itself hold what the rows written
// one at a time hold (the exchange packages must not change): the same
// columns, types and values, a merge replacing by id in place; they appear
// only once the transaction has committed and finish() has run, and a copy
// left before that leaves no file behind.

#include "platform/db/attached_table_files.h"
#include "platform/db/connection.h"
#include "platform/db/row_stream.h"
#include "platform/db/table_file.h"
#include "tests/platform/db/same_table_file.h"
#include "tests/support/test_databases.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace attached_table_files_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

const QString kFrom = u"FROM t WHERE id >= ? ORDER BY id"_s;
const QVariantList kParams{2};

class AttachedTableFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        scratch_ = std::make_unique<test::ScratchDatabase>(db::Engine::SQLite);
        c_ = scratch_->connect();
        c_->executeDirect(
            u"CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount REAL, count INTEGER, photo BLOB)"_s);
    }

    void insert(const QVariantList &values)
    {
        c_->execute(u"INSERT INTO t (id, name, amount, count, photo) VALUES (?, ?, ?, ?, ?)"_s, values);
    }

    QString path(const QString &name) const { return dir_.filePath(name); }

    // The file written a row at a time from the rows of kFrom.
    db::TableFile rowByRow(db::TableFileMode mode = db::TableFileMode::Anew)
    {
        db::RowStream rows(*c_, u"SELECT * "_s + kFrom, kParams);
        db::TableFileWriter file(path(u"row_by_row.db"_s), u"T"_s, rows.columns(), mode);
        file.appendAll(rows);
        file.finish();
        return db::ReadTableFile(path(u"row_by_row.db"_s));
    }

    QList<db::Column> columns() { return db::RowStream(*c_, u"SELECT * "_s + kFrom, kParams).columns(); }

    // The file the set copies from the rows of kFrom, within a read transaction.
    db::TableFile copied(const std::function<void(db::AttachedTableFiles &)> &more = {})
    {
        const QList<db::Column> shape = columns();
        db::AttachedTableFiles files(*c_);
        db::Transaction read(*c_, db::TransactionMode::Read);
        files.write(path(u"copied.db"_s), u"T"_s, shape, kFrom, kParams);
        if (more)
            more(files);
        read.commit();
        files.finish();
        return db::ReadTableFile(path(u"copied.db"_s));
    }

    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> c_;
    QTemporaryDir dir_;
};

TEST_F(AttachedTableFilesTest, ACopiedFileHoldsWhatTheRowsWrittenOneByOneHold)
{
    insert({1, u"not chosen"_s, 1.0, 1, QVariant()});
    insert({2, u"喆 %|^=&"_s, 0.1 + 0.2, 7, QByteArray("\0\1\2", 3)});
    insert({3, u""_s, QVariant(), QVariant(), QByteArray()});
    insert({4, QVariant(), -5.0, 0, QVariant()});
    for (int id = 5; id <= 2000; ++id)
        insert({id, u"SP%1"_s.arg(id % 17), id * 0.25, id, QVariant()});
    // Values SQLite keeps as another type than their column's.
    c_->executeDirect(u"INSERT INTO t VALUES (2001, 'x', '', 'abc', 12)"_s);
    c_->executeDirect(u"INSERT INTO t VALUES (2002, 'y', 'n/a', 2.5, 'text')"_s);
    c_->executeDirect(u"INSERT INTO t VALUES (2003, X'00FF', 3, '', 0.5)"_s);
    test::ExpectSameTableFile(copied(), rowByRow());
}

TEST_F(AttachedTableFilesTest, AMergeIntoACopiedFileReplacesInPlaceAndAppends)
{
    for (int id = 2; id <= 4; ++id)
        insert({id, u"old %1"_s.arg(id), id * 1.5, id, QVariant()});
    const db::TableFile merged = copied([this](db::AttachedTableFiles &files) {
        c_->execute(u"DELETE FROM t"_s);
        insert({3, u"new 3"_s, QVariant(), 30, QVariant()});
        insert({5, u"new 5"_s, 5.5, 50, QVariant()});
        files.merge(path(u"copied.db"_s), kFrom, kParams);
    });
    EXPECT_EQ(test::IdsAndNames(merged), QStringList({u"2 old 2"_s, u"3 new 3"_s, u"4 old 4"_s, u"5 new 5"_s}));
    EXPECT_TRUE(merged.rows[1].isNull(u"amount"));
}

TEST_F(AttachedTableFilesTest, AFileWrittenAgainHoldsOnlyTheLastRows)
{
    insert({2, u"first"_s, 1.0, 1, QVariant()});
    const db::TableFile again = copied([this](db::AttachedTableFiles &files) {
        c_->execute(u"UPDATE t SET name = 'second'"_s);
        files.write(path(u"copied.db"_s), u"t"_s, columns(), kFrom, kParams);
    });
    ASSERT_EQ(again.rows.size(), 1);
    EXPECT_EQ(again.rows[0].text(u"name"), u"second"_s);
}

TEST_F(AttachedTableFilesTest, NoFileAppearsBeforeFinishNorAfterACopyLeftEarly)
{
    insert({2, u"row"_s, 1.0, 1, QVariant()});
    const QList<db::Column> shape = columns();
    // Writes as many files as the connection can attach, and leaves them; answers how many.
    const auto leftEarly = [&] {
        db::AttachedTableFiles files(*c_);
        db::Transaction read(*c_, db::TransactionMode::Read);
        int written = 0;
        for (; files.hasRoom(); ++written)
            files.write(path(u"left%1.db"_s.arg(written)), u"t"_s, shape, kFrom, kParams);
        read.commit();
        EXPECT_EQ(QDir(dir_.path()).entryList({u"*.db"_s}, QDir::Files), QStringList());
        return written;
    };
    const int written = leftEarly();
    EXPECT_GT(written, 0);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(leftEarly(), written) << "the files left are detached";
}

} // namespace attached_table_files_test
