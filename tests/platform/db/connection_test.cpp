/*
 * Checks a database connection on each supported engine: binding and reading values, transactions,
 * error kinds, the statement observer, statement limits and lock waits. The tests of
 * ConnectionTest run once per engine, and each starts with an empty table t in a scratch database
 * of its own, reached through c_. What the engines do differently, such as the case of column
 * names or the text of BEGIN, is evened out in the test that meets it. Two tests stand outside the
 * fixture and run once: the conversion of texts to values, and the refusal to open a database that
 * is missing.
 */
#include "platform/db/column.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_waits.h"
#include "platform/db/record.h"
#include "platform/db/statement_limit.h"
#include "platform/db/statement_observer.h"
#include "tests/support/patience.h"
#include "tests/support/test_databases.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace db_connection_test {

using namespace kalvo;
using db::ColumnType;

TEST(ValueFromText, ConvertsByColumnTypeInTheCLocale)
{
    EXPECT_EQ(db::ValueFromText("12.5", ColumnType::Float).toDouble(), 12.5);
    EXPECT_EQ(db::ValueFromText("-3", ColumnType::Integer).toLongLong(), -3);
    // A fraction of zero still makes a whole number; 7.5 below does not and is refused rather than
    // rounded.
    EXPECT_EQ(db::ValueFromText("7.0", ColumnType::Integer).toLongLong(), 7);
    // An empty or blank text is NULL for a number column, but an empty text stays a text in a text
    // column.
    EXPECT_TRUE(db::ValueFromText("", ColumnType::Float).isNull());
    EXPECT_TRUE(db::ValueFromText(" ", ColumnType::Integer).isNull());
    EXPECT_EQ(db::ValueFromText("", ColumnType::Text).toString(), "");
    EXPECT_EQ(db::ValueFromText("abc", ColumnType::Text).toString(), "abc");
    // "1,5" is refused because the C locale's decimal sign is the point, whatever the machine's
    // own locale says.
    for (const auto &[text, type] : std::vector<std::pair<QString, ColumnType>>{{"abc", ColumnType::Float},
                                                                                {"1,5", ColumnType::Float},
                                                                                {"7.5", ColumnType::Integer},
                                                                                {"x", ColumnType::Integer}}) {
        try {
            db::ValueFromText(text, type, u"col");
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test at the first one accepted.
            ADD_FAILURE() << text.toStdString() << " was accepted";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Conversion);
        }
    }
}

class ConnectionTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
        c_ = scratch_->connect();
        // Birthday is left unquoted on purpose of no test but matters to all: PostgreSQL folds it
        // to birthday while SQLite keeps the capital, so tests must find it without regard to
        // case.
        c_->executeDirect("CREATE TABLE t (id BIGINT PRIMARY KEY, Birthday TEXT, amount DOUBLE PRECISION)");
    }
    // Declared before c_ so that it is destroyed after it: the connection closes before its
    // scratch database goes.
    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> c_;
};

TEST_P(ConnectionTest, FieldsByNameWithoutRegardToCaseAndNullsAsEmpty)
{
    // The sum is 0.30000000000000004, not 0.3. It needs all 17 digits, so a value that went
    // through a shorter text on the way would fail the exact comparison below.
    c_->execute("INSERT INTO t (id, Birthday, amount) VALUES (?, ?, ?)", {1, QString("05-01"), 0.1 + 0.2});
    c_->execute("INSERT INTO t (id) VALUES (?)", {2});
    const db::RowSet rows = c_->query("SELECT id, Birthday, amount FROM t ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(u"BIRTHDAY"), "05-01");
    EXPECT_EQ(rows[0].text(u"birthday"), "05-01");
    EXPECT_EQ(rows[0].number(u"amount"), 0.1 + 0.2); // exact, both engines
    EXPECT_EQ(rows[1].text(u"Birthday"), "");
    EXPECT_EQ(rows[1].number(u"amount"), 0.0);
    // Only isNull tells this NULL from a stored 0, as number() answers 0.0 for both.
    EXPECT_TRUE(rows[1].isNull(u"amount"));
    EXPECT_EQ(rows[0].integer(u"id"), 1);
    // A name the result does not have throws instead of reading as empty, so a misspelt column
    // cannot pass for a NULL.
    EXPECT_THROW(rows[0].text(u"nosuch"), db::DbError);
}

// A number column read as NULL reads as 0 but stays NULL: written back with
// the row's other columns, copied into a new row, bound as a value, or bound
// as a typed NULL; a number beside it keeps its value.
TEST_P(ConnectionTest, ANullNumberReadStaysNullWhereverItIsWritten)
{
    c_->execute("INSERT INTO t (id, Birthday) VALUES (?, ?)", {1, QString("05-01")});
    c_->execute("INSERT INTO t (id, amount) VALUES (?, ?)", {2, 2.5});
    std::optional<db::Record> empty = db::Record::Find(*c_, "t", 1);
    std::optional<db::Record> full = db::Record::Find(*c_, "t", 2);
    ASSERT_TRUE(empty && full);
    EXPECT_EQ(empty->number(u"amount"), 0.0);
    EXPECT_TRUE(empty->value(u"amount").isNull());
    empty->set(u"birthday", QString("06-01"));
    empty->store(*c_);
    // Row 3 becomes a copy of row 1, whose amount is NULL, and row 4 a copy of row 2, whose amount
    // is 2.5. Each copy gets its new id before it is stored, as id is the primary key.
    for (const auto &[row, id] : std::vector<std::pair<const db::Record *, qint64>>{{&*empty, 3}, {&*full, 4}}) {
        db::Record copy = row->copy();
        copy.set(u"id", id);
        copy.store(*c_);
    }
    c_->execute("INSERT INTO t (id, amount) VALUES (?, ?)", {5, empty->value(u"amount")});
    c_->execute("INSERT INTO t (id, amount) VALUES (?, ?)", {6, db::NullOf(ColumnType::Float)});
    const db::RowSet rows = c_->query("SELECT id, amount FROM t ORDER BY id");
    ASSERT_EQ(rows.size(), 6);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows 2 and 4 hold 2.5. Rows 1, 3, 5 and 6 must be NULL, each having been written in
        // another way: stored back, copied, bound from a value that was read, and bound as a typed
        // NULL.
        const bool holdsNumber = rows[i].integer(u"id") == 2 || rows[i].integer(u"id") == 4;
        EXPECT_EQ(rows[i].isNull(u"amount"), !holdsNumber) << i;
        EXPECT_EQ(rows[i].number(u"amount"), holdsNumber ? 2.5 : 0.0) << i;
    }
}

// Texts bound one after another are each stored as they are: more distinct
// texts than a connection keeps, one changed in place after its bind, and an
// empty one, which stays empty rather than NULL.
TEST_P(ConnectionTest, EveryBoundTextIsStoredAsItIs)
{
    const QString sql = "INSERT INTO t (id, Birthday) VALUES (?, ?)";
    QString changed = "甲乙";
    c_->execute(sql, {1, changed});
    // The same QString object is bound again with other content. A bind that knew its texts by
    // object and not by content would store 甲乙 a second time.
    changed[0] = u'丙';
    c_->execute(sql, {2, changed});
    c_->execute(sql, {3, QString("")});
    // The ids 4 to 999 use 400 different texts, and each comes back after 399 others: 日4 is bound
    // for the ids 4, 404 and 804. A text kept from an earlier bind must therefore still be the
    // right one when it returns.
    for (int id = 4; id < 1000; ++id)
        c_->execute(sql, {id, QString("日%1").arg(id % 400)});
    const db::RowSet rows = c_->query("SELECT id, Birthday FROM t ORDER BY id");
    ASSERT_EQ(rows.size(), 999);
    EXPECT_EQ(rows[0].text(u"birthday"), "甲乙");
    EXPECT_EQ(rows[1].text(u"birthday"), "丙乙");
    EXPECT_FALSE(rows[2].isNull(u"birthday"));
    EXPECT_EQ(rows[2].text(u"birthday"), "");
    for (qsizetype i = 3; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].text(u"birthday"), QString("日%1").arg(rows[i].integer(u"id") % 400)) << i;
}

TEST_P(ConnectionTest, ColumnsOfATableInOrderWithTypes)
{
    // The table was created as t; asking for T shows that its name is matched without regard to
    // case too.
    const QList<db::Column> &columns = c_->columnsOf("T");
    ASSERT_EQ(columns.size(), 3);
    // Lowered before comparing, because the engines report the name in different case.
    EXPECT_EQ(columns[1].name.toLower(), "birthday");
    EXPECT_EQ(columns[0].type, ColumnType::Integer);
    EXPECT_EQ(columns[2].type, ColumnType::Float);
    EXPECT_EQ(columns[1].type, ColumnType::Text);
}

TEST_P(ConnectionTest, RollbackUndoesAndErrorsHaveKinds)
{
    {
        // Left without commit(), so the end of the block rolls the insert back. The same id can
        // then be inserted below, and only the second attempt after that breaks the primary key.
        db::Transaction tx(*c_);
        c_->execute("INSERT INTO t (id) VALUES (?)", {5});
    }
    EXPECT_TRUE(c_->query("SELECT id FROM t").isEmpty());
    c_->execute("INSERT INTO t (id) VALUES (?)", {5});
    try {
        c_->execute("INSERT INTO t (id) VALUES (?)", {5});
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Constraint);
    }
    EXPECT_THROW(c_->query("SELECT nosuch FROM t"), db::DbError);
}

// A commit the database refuses (here a deferred foreign key, checked only
// at COMMIT) throws, keeps nothing of the transaction and leaves the
// connection ready for the next one.
TEST_P(ConnectionTest, ACommitThatFailsThrowsAndKeepsNothing)
{
    if (GetParam() == db::Engine::SQLite)
        c_->executeDirect("PRAGMA foreign_keys=ON");
    c_->executeDirect("CREATE TABLE parent (id BIGINT PRIMARY KEY)");
    c_->executeDirect("CREATE TABLE child (id BIGINT PRIMARY KEY, "
                      "parent BIGINT REFERENCES parent (id) DEFERRABLE INITIALLY DEFERRED)");
    {
        db::Transaction tx(*c_);
        c_->execute("INSERT INTO t (id) VALUES (?)", {7});
        // No parent 99 exists, but the deferred key lets the insert pass; the refusal comes from
        // commit().
        c_->execute("INSERT INTO child (id, parent) VALUES (?, ?)", {1, 99});
        try {
            tx.commit();
            FAIL() << "the commit went through";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Constraint);
        }
    }
    // Checked after the block, when tx is gone as well: neither the failed commit nor the end of
    // tx may leave a transaction open.
    EXPECT_FALSE(c_->inTransaction());
    EXPECT_TRUE(c_->query("SELECT id FROM t").isEmpty());
    EXPECT_TRUE(c_->query("SELECT id FROM child").isEmpty());
    db::Transaction next(*c_);
    c_->execute("INSERT INTO t (id) VALUES (?)", {8});
    next.commit();
    EXPECT_EQ(c_->query("SELECT id FROM t").size(), 1);
}

TEST_P(ConnectionTest, LikeComparesCaseSensitively)
{
    c_->execute("INSERT INTO t (id, Birthday) VALUES (?, ?)", {1, QString("Abc")});
    // SQLite's LIKE by default ignores the case of ASCII letters and would find Abc here, so the
    // connection has to make it compare as PostgreSQL's does.
    EXPECT_EQ(c_->query("SELECT id FROM t WHERE Birthday LIKE 'a%'").size(), 0);
    EXPECT_EQ(c_->query("SELECT id FROM t WHERE Birthday LIKE 'A%'").size(), 1);
}

TEST_P(ConnectionTest, TheObserverSeesEachStatementWithItsValuesInOrderWhileItIsSet)
{
    QStringList seen;
    // The handler is not tied to c_ and refers to the local list, so it must be taken off before
    // the test ends. Each statement is noted as its SQL, a bar and its values joined by commas;
    // BEGIN and COMMIT have no values and end with the bar.
    db::ObserveStatements([&](const db::ObservedStatement &statement) {
        EXPECT_EQ(statement.database, c_->settings().database);
        QStringList values;
        for (const QVariant &value : statement.params)
            values << value.toString();
        seen << statement.sql + u'|' + values.join(u',');
    });
    {
        db::Transaction tx(*c_);
        c_->execute("INSERT INTO t (id, amount) VALUES (?, ?)", {7, 1.5});
        c_->query("SELECT id FROM t WHERE id = ?", {7});
        tx.commit();
    }
    // The query after this must not show up in the list, which proves that the handler is off.
    db::ObserveStatements({});
    c_->query("SELECT id FROM t");
    // On SQLite a transaction takes the write lock at its start, hence IMMEDIATE.
    const QString begin = GetParam() == db::Engine::SQLite ? "BEGIN IMMEDIATE|" : "BEGIN|";
    EXPECT_EQ(seen, QStringList({begin, "INSERT INTO t (id, amount) VALUES (?, ?)|7,1.5",
                                 "SELECT id FROM t WHERE id = ?|7", "COMMIT|"}));
}

// A result without rows keeps its columns, found by name.
TEST_P(ConnectionTest, AResultWithoutRowsFindsItsColumnsByName)
{
    const db::RowSet none = c_->query("SELECT id, Birthday FROM t");
    EXPECT_TRUE(none.isEmpty());
    ASSERT_EQ(none.columnCount(), 2);
    EXPECT_EQ(none.columnIndex(u"BIRTHDAY"), 1);
}

// A statement's rows handed one by one, its first row and its first value
// are query()'s, to the type of a NULL, whether the statement's first run had
// rows or not; a statement without rows answers none.
TEST_P(ConnectionTest, RowsOneByOneAndTheFirstRowAreTheQuerysOwn)
{
    const QString sql = "SELECT id, Birthday, amount FROM t WHERE id >= ? ORDER BY id";
    // Run while the table is still empty, so that the same SQL later meets rows after a first run
    // that had none.
    EXPECT_FALSE(c_->queryRow(sql, {1}));
    EXPECT_FALSE(c_->queryValue(sql, {1}));
    c_->execute("INSERT INTO t (id, Birthday, amount) VALUES (?, ?, ?)", {1, QString("05-01"), 0.1 + 0.2});
    c_->execute("INSERT INTO t (id) VALUES (?)", {2});
    const db::RowSet rows = c_->query(sql, {1});
    ASSERT_EQ(rows.size(), 2);
    const auto expectSame = [](const QVariantList &values, const QVariantList &expected) {
        ASSERT_EQ(values.size(), expected.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i], expected[i]) << i;
            // Compared apart from the value, since QVariant's == converts between number types: an
            // int 1 equals a qint64 1.
            EXPECT_EQ(values[i].typeId(), expected[i].typeId()) << i;
            EXPECT_EQ(values[i].isNull(), expected[i].isNull()) << i;
        }
    };
    QList<QVariantList> visited;
    c_->queryEach(sql, {1}, [&](const QList<db::Column> &columns, QVariantList values) {
        EXPECT_EQ(columns, rows.columns());
        visited << values;
    });
    ASSERT_EQ(visited.size(), 2);
    expectSame(visited[0], rows.values(0));
    expectSame(visited[1], rows.values(1));
    // With id >= 2 only the second row is left, so the first row of this run is row 1 of the full
    // result, and its first value is the id 2. With 3 nothing is left, and the answer is empty
    // rather than a NULL value.
    const std::optional<QVariantList> second = c_->queryRow(sql, {2});
    ASSERT_TRUE(second);
    expectSame(*second, rows.values(1));
    EXPECT_EQ(c_->queryValue(sql, {2}), rows.value(1, 0));
    EXPECT_FALSE(c_->queryValue(sql, {3}));
}

// Texts that repeat down a column are shared, codes that never repeat are
// not: every cell keeps its own value either way, NULL apart from "".
TEST_P(ConnectionTest, RepeatedAndUniqueTextsOfALargeResult)
{
    constexpr int kRows = 3000;
    {
        // One transaction spares a commit for each of the 3000 rows.
        db::Transaction tx(*c_);
        for (int id = 1; id <= kRows; ++id) {
            QVariant month = QString("月%1").arg(id % 5);
            // The order of the two tests decides for multiples of both: 77 gets the empty text, 11
            // gets NULL, and 12 gets 月2. The NULL check below repeats this order.
            if (id % 7 == 0)
                month = QString("");
            else if (id % 11 == 0)
                month = QVariant();
            c_->execute("INSERT INTO t (id, Birthday, amount) VALUES (?, ?, ?)", {id, month, id * 0.5});
        }
        tx.commit();
    }
    const db::RowSet rows = c_->query("SELECT id, Birthday, 'SP' || id AS code FROM t ORDER BY id");
    ASSERT_EQ(rows.size(), kRows);
    for (const db::Row row : rows) {
        const qint64 id = row.integer(u"id");
        EXPECT_EQ(row.text(u"code"), QString("SP%1").arg(id));
        EXPECT_EQ(row.isNull(u"Birthday"), id % 7 != 0 && id % 11 == 0);
        // The empty text and NULL both read as an empty text here; the isNull check above tells
        // them apart.
        EXPECT_EQ(row.text(u"Birthday"), id % 7 == 0 || id % 11 == 0 ? QString() : QString("月%1").arg(id % 5));
    }
}

// Under a statement limit, a writing transaction of many short statements
// runs on until it must yield, and then ends keeping nothing; a read is never
// asked to yield, and a write runs again once no yield test is set.
TEST_P(ConnectionTest, AWriteRunsUntilItMustYieldAndThenKeepsNothing)
{
    using namespace std::chrono_literals;
    c_->limitStatements(30s, std::make_shared<db::StatementStop>());
    bool mustYield = false;
    // The test is kept by c_, which outlives the local flag it refers to, so it is removed again
    // further down.
    c_->yieldWhen([&] { return mustYield; });
    int inserted = 0;
    try {
        db::Transaction tx(*c_);
        for (int id = 1;; ++id) {
            // The flag turns true for id 101, whose insert throws before it is counted, so
            // inserted stops at 100. Nothing else ends this loop.
            mustYield = id > 100;
            c_->execute("INSERT INTO t (id) VALUES (?)", {id});
            ++inserted;
        }
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Stopped);
    }
    EXPECT_EQ(inserted, 100);
    // mustYield is still true here, so this query also shows that a read goes through regardless.
    // The table is empty because tx was rolled back as the exception left its block.
    EXPECT_TRUE(c_->query("SELECT id FROM t").isEmpty());
    c_->yieldWhen({});
    c_->execute("INSERT INTO t (id) VALUES (?)", {1});
    EXPECT_EQ(c_->query("SELECT id FROM t").size(), 1);
}

// A connection that holds a write's lock sees since when another waits for
// it; once the write ends the other goes on.
TEST_P(ConnectionTest, AWriteSeesWhoWaitsForItsLock)
{
    // Three connections are needed: one holds the lock, one is blocked in its insert on another
    // thread, and the third is free to look up who waits.
    const auto holder = scratch_->connect(), waiter = scratch_->connect(), watcher = scratch_->connect();
    EXPECT_FALSE(holder->lockWaits(*watcher).othersSince);
    db::Transaction tx(*holder);
    holder->execute("INSERT INTO t (id) VALUES (?)", {1});
    const auto asked = std::chrono::steady_clock::now();
    // Written by the thread and read only after join(). The error has to be caught there, because
    // an exception leaving a std::thread ends the program.
    std::optional<db::DbError> failed;
    std::thread waiting([&] {
        try {
            waiter->execute("INSERT INTO t (id, amount) VALUES (?, ?)", {1, 2.0}); // waits for the holder's row
        } catch (const db::DbError &e) {
            failed = e;
        }
    });
    std::optional<std::chrono::steady_clock::time_point> since;
    // The thread needs some time to reach the lock, so the state is asked for every 20 ms until a
    // wait shows or the patience runs out.
    for (QDeadlineTimer patience(test::kPatienceMs); !since && !patience.hasExpired();) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        since = holder->lockWaits(*watcher).othersSince;
    }
    ASSERT_TRUE(since);
    EXPECT_GE(*since, asked - std::chrono::seconds(1)); // PostgreSQL's clock read on the server
    EXPECT_LE(*since, std::chrono::steady_clock::now());
    EXPECT_FALSE(holder->lockWaits(*watcher).ownWait);
    // Must come before join(), which would otherwise wait for a thread that itself waits for this
    // lock. The rollback also removes the holder's row 1, so the waiter's insert of the same id
    // succeeds and its amount of 2.0 is what is read at the end.
    holder->rollback();
    waiting.join();
    EXPECT_FALSE(failed) << failed->message().toStdString();
    EXPECT_EQ(c_->query("SELECT amount FROM t WHERE id = 1").first().number(0), 2.0);
}

// Runs each TEST_P of the fixture once for every engine in kAllEngines, with the engine in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

TEST(Connection, AnSQLiteDatabaseIsNeverMadeByAccident)
{
    QTemporaryDir folder;
    db::ConnectionSettings settings;
    settings.database = folder.filePath("missing.gdb");
    try {
        db::Connection c(settings);
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Missing);
    }
    // SQLite's plain open creates a file that is missing, so the error alone is not enough: the
    // failed attempt must leave no empty database behind.
    EXPECT_FALSE(QFile::exists(settings.database));
}

} // namespace db_connection_test
