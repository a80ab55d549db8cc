// Rows streamed from a query into a table file, one at a time, make the file
// that the whole result makes (the exchange packages must not change), on
// both engines, in a read transaction after statements of the connection's
// own; SQLite's values stored as another type than their column's are
// converted as the whole result converts them. A stream left early leaves
// the connection usable.

#include "platform/db/connection.h"
#include "platform/db/row_stream.h"
#include "platform/db/table_file.h"
#include "tests/platform/db/same_table_file.h"
#include "tests/support/test_databases.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace row_stream_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

const QString kSelect = u"SELECT * FROM t ORDER BY id"_s;

class RowStreamTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
        c_ = scratch_->connect();
        c_->executeDirect(u"CREATE TABLE t (id BIGINT, name TEXT, amount DOUBLE PRECISION, count INTEGER)"_s);
    }

    void insert(const QVariantList &values)
    {
        c_->execute(u"INSERT INTO t (id, name, amount, count) VALUES (?, ?, ?, ?)"_s, values);
    }

    // The file that the stream of `sql` writes.
    db::TableFile streamed(const QString &sql, db::TableFileMode mode = db::TableFileMode::Anew)
    {
        const QString path = dir_.filePath(u"streamed.db"_s);
        db::Transaction read(*c_, db::TransactionMode::Read);
        c_->query(u"SELECT COUNT(*) FROM t"_s); // a statement of the connection's own first
        db::RowStream rows(*c_, sql, {});
        db::TableFileWriter file(path, u"t"_s, rows.columns(), mode);
        file.appendAll(rows);
        file.finish();
        read.commit();
        return db::ReadTableFile(path);
    }

    // The file that the whole result of `sql` writes.
    db::TableFile whole(const QString &sql)
    {
        const QString path = dir_.filePath(u"whole.db"_s);
        db::WriteTableFile(path, u"t"_s, c_->query(sql));
        return db::ReadTableFile(path);
    }

    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> c_;
    QTemporaryDir dir_;
};

TEST_P(RowStreamTest, AStreamedFileHoldsWhatTheWholeResultWrote)
{
    insert({1, u"喆 %|^=&"_s, 0.1 + 0.2, 7});
    insert({2, u""_s, QVariant(), QVariant()});
    insert({3, QVariant(), -5.0, 0});
    for (int id = 4; id <= 2000; ++id)
        insert({id, u"SP%1"_s.arg(id % 17), id * 0.25, id});
    if (GetParam() == db::Engine::SQLite) {
        // Values SQLite keeps as another type than their column's.
        c_->executeDirect(u"INSERT INTO t VALUES (2001, 'x', '', 'abc')"_s);
        c_->executeDirect(u"INSERT INTO t VALUES (2002, 'y', 'n/a', 2.5)"_s);
        c_->executeDirect(u"INSERT INTO t VALUES (2003, X'00FF', 3, '')"_s);
    }
    test::ExpectSameTableFile(streamed(kSelect), whole(kSelect));
    test::ExpectSameTableFile(streamed(u"SELECT id, name FROM t WHERE id > 5000"_s),
                              whole(u"SELECT id, name FROM t WHERE id > 5000"_s));
}

TEST_P(RowStreamTest, AStreamedMergeReplacesInPlaceAndAppends)
{
    for (int id = 1; id <= 3; ++id)
        insert({id, u"old %1"_s.arg(id), id * 1.5, id});
    streamed(kSelect);
    c_->execute(u"DELETE FROM t"_s);
    insert({2, u"new 2"_s, QVariant(), 20});
    insert({4, u"new 4"_s, 4.5, 40});
    const db::TableFile merged = streamed(kSelect, db::TableFileMode::Merge);
    EXPECT_EQ(test::IdsAndNames(merged), QStringList({u"1 old 1"_s, u"2 new 2"_s, u"3 old 3"_s, u"4 new 4"_s}));
    EXPECT_TRUE(merged.rows[1].isNull(u"amount"));
}

TEST_P(RowStreamTest, AStreamLeftEarlyLeavesTheConnectionUsable)
{
    for (int id = 1; id <= 3000; ++id)
        insert({id, u"row"_s, 1.0, id});
    {
        db::RowStream rows(*c_, kSelect, {});
        ASSERT_FALSE(rows.atEnd());
        rows.advance();
        EXPECT_EQ(rows.value(0).toLongLong(), 2);
    }
    EXPECT_EQ(c_->query(u"SELECT COUNT(*) AS n FROM t"_s)[0].integer(u"n"), 3000);
}

INSTANTIATE_TEST_SUITE_P(Engines, RowStreamTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace row_stream_test
