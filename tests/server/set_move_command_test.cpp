// server --move-set as an administrator runs it: what it refuses, each time
// with the reason and nothing changed; a set whose books were broken before
// the move is moved as it is (the check finds nothing new); books counted in
// decimals move both ways and check, whatever order each engine sums in, and
// arrive analysed; a switch of the engine names the books it leaves behind.
// The moves that go through, both ways, are tests/cli/move_recipe_test.sh.

#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "server/posting/post_document.h"
#include "tests/server/posting/decimal_shop.h"
#include "tests/support/server_process.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace set_move_command_test {

using namespace Qt::StringLiterals;

using kalvo::test::ServerProcess;

// A data folder on SQLite whose enabled set has a code of its own, so that
// its database on the shared PostgreSQL test server is the test's alone.
class SetMoveCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        code_ = u"kalvo_move_cmd_%1"_s.arg(QCoreApplication::applicationPid());
        ASSERT_EQ(server_.run({"--create-set", code_, u"搬家"_s}, "secret\n").code, 0);
        ASSERT_EQ(server_.run({"--enable-set", code_}).code, 0);
    }

    void TearDown() override
    {
        server_.stop();
        if (const auto pg = kalvo::test::PostgresServer()) {
            kalvo::db::ConnectionSettings cluster = *pg;
            cluster.database = u"postgres"_s;
            QStringList names; // the set's, its half-built one's, the second set's and those moved aside
            for (const auto &row : kalvo::db::Connection(cluster).query(
                     u"SELECT datname FROM pg_database WHERE datname LIKE ? ORDER BY datname DESC"_s, {code_ + u"%"_s}))
                names << row.text(0);
            for (const QString &name : names) {
                kalvo::db::ConnectionSettings set = *pg;
                set.database = name;
                kalvo::db::DropDatabase(set);
            }
        }
    }

    QString data() const { return folder_.filePath("data"); }
    QString secondCode() const { return code_ + u"_2"_s; }
    QString sqliteFile() const { return QDir(data()).filePath(code_ + u".gdb"_s); }

    // The move of the set `code` (else the enabled one) to `engine`, naming the PostgreSQL test server.
    ServerProcess::Run moveNamingPostgres(const QString &engine, const QString &code = {})
    {
        const auto pg = kalvo::test::PostgresServer();
        return server_.run({"--move-set", code.isEmpty() ? code_ : code, "--to", engine, "--db-host", pg->host,
                            "--db-port", QString::number(pg->port), "--db-user", pg->user},
                           pg->password.toUtf8() + '\n');
    }

    kalvo::db::ConnectionSettings postgresDatabase(const QString &database) const
    {
        kalvo::db::ConnectionSettings set = *kalvo::test::PostgresServer();
        set.database = database;
        return set;
    }
    bool onPostgres(const QString &database) const { return kalvo::db::DatabaseExists(postgresDatabase(database)); }

    QTemporaryDir folder_;
    ServerProcess server_{data()};
    QString code_;
};

TEST_F(SetMoveCommandTest, ARefusedMoveSaysWhyAndChangesNothing)
{
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"--move-set", "nosuch", "--to", "postgresql"}, u"没有这个帐套。"_s},
        {{"--move-set", code_, "--to", "postgresql"},
         u"服务器现在用SQLite，搬帐套还要 --db-host 和 --db-user 说明PostgreSQL服务器。"_s},
    };
    for (const auto &c : cases) {
        const auto refused = server_.run(c.arguments);
        EXPECT_EQ(refused.code, 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(refused.err, "server: " + c.says + "\n");
    }

    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    const auto serving = server_.run({"--move-set", code_, "--to", "postgresql"});
    EXPECT_EQ(serving.code, 1);
    EXPECT_EQ(serving.err,
              u"server: 服务器正在使用数据文件夹 %1：先停止它（systemctl stop kalvo-server），再搬帐套。\n"_s.arg(
                  QDir(data()).absolutePath()));
    server_.stop();
    EXPECT_TRUE(QFile::exists(sqliteFile()));
}

// A database where the move would put the set is never overwritten: the
// refusal says how to clear the way once the administrator knows it is old.
TEST_F(SetMoveCommandTest, AMoveOntoADatabaseThatIsThereSaysHowToClearTheWay)
{
    KALVO_REQUIRE_ENGINE(kalvo::db::Engine::PostgreSQL);
    const auto pg = kalvo::test::PostgresServer();
    kalvo::db::ConnectionSettings old = *pg;
    old.database = code_;
    kalvo::db::CreateEmptyDatabase(old);
    const QString connection = u"-h %1 -p %2 -U %3"_s.arg(pg->host).arg(pg->port).arg(pg->user);
    const auto ontoPostgres = moveNamingPostgres(u"postgresql"_s);
    EXPECT_EQ(ontoPostgres.code, 1);
    EXPECT_EQ(ontoPostgres.err,
              u"server: PostgreSQL服务器 %1:%2 上的数据库 %3已经存在，搬帐套不覆盖已有的数据：没有搬。"
              "它若是不再要的旧数据，先删除它（dropdb %4 %3）或改名保留"
              "（psql %4 -d postgres -c 'ALTER DATABASE %3 RENAME TO %3_old'），再搬。\n"_s.arg(pg->host)
                  .arg(pg->port)
                  .arg(code_, connection));
    EXPECT_TRUE(QFile::exists(sqliteFile()));

    kalvo::db::DropDatabase(old);
    ASSERT_EQ(moveNamingPostgres(u"postgresql"_s).code, 0);
    const QStringList aside = QDir(folder_.filePath("autobackup")).entryList({code_ + u"_*.gdb"_s});
    ASSERT_EQ(aside.size(), 1);
    ASSERT_TRUE(QFile::copy(folder_.filePath("autobackup/" + aside[0]), sqliteFile()));
    const auto ontoSqlite = moveNamingPostgres(u"sqlite"_s);
    EXPECT_EQ(ontoSqlite.code, 1);
    EXPECT_EQ(ontoSqlite.err, u"server: SQLite文件 %1已经存在，搬帐套不覆盖已有的数据：没有搬。"
                              "它若是不再要的旧数据，先把它移开（mv %1 %1.old），再搬。\n"_s.arg(sqliteFile()));
    EXPECT_TRUE(onPostgres(code_));
}

TEST_F(SetMoveCommandTest, AMoveThatFailsLeavesNothingOnTheTarget)
{
    KALVO_REQUIRE_ENGINE(kalvo::db::Engine::PostgreSQL);
    const auto nothing = moveNamingPostgres(u"sqlite"_s);
    EXPECT_EQ(nothing.code, 1);
    EXPECT_TRUE(nothing.err.contains(u"没有PostgreSQL服务器"_s) && nothing.err.contains(u"没有可搬的。"_s))
        << nothing.err.toStdString();

    // A text where PostgreSQL takes only numbers: SQLite kept it, PostgreSQL refuses it mid-copy.
    {
        kalvo::db::Connection set({kalvo::db::Engine::SQLite, sqliteFile()});
        ASSERT_EQ(set.execute(u"INSERT INTO goods (id, name, jhprice) VALUES (9001, 'x', 'many')"_s), 1);
    }
    const auto failed = moveNamingPostgres(u"postgresql"_s);
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.err.startsWith(u"server: 搬帐套失败，没有搬："_s)) << failed.err.toStdString();
    EXPECT_FALSE(onPostgres(code_));
    EXPECT_FALSE(onPostgres(code_ + u".new"_s));
    EXPECT_TRUE(QFile::exists(sqliteFile()));
    ASSERT_TRUE(server_.start()) << "the server still uses SQLite: " << server_.errors().toStdString();
}

TEST_F(SetMoveCommandTest, BooksBrokenBeforeTheMoveAreMovedAsTheyAre)
{
    KALVO_REQUIRE_ENGINE(kalvo::db::Engine::PostgreSQL);
    {
        kalvo::db::Connection set({kalvo::db::Engine::SQLite, sqliteFile()});
        ASSERT_EQ(set.execute(u"UPDATE subject SET ljmoney = 12.5 WHERE id = (SELECT MIN(id) FROM subject)"_s), 1);
    }
    const auto moved = moveNamingPostgres(u"postgresql"_s);
    EXPECT_EQ(moved.code, 0) << moved.err.toStdString();
    EXPECT_TRUE(moved.err.contains(u"帐目与原来的相同（原来就有1处不平：subject:"_s)) << moved.err.toStdString();
    EXPECT_TRUE(onPostgres(code_));
    EXPECT_FALSE(QFile::exists(sqliteFile()));
}

TEST_F(SetMoveCommandTest, BooksInDecimalsMoveBothWaysAndCheck)
{
    KALVO_REQUIRE_ENGINE(kalvo::db::Engine::PostgreSQL);
    {
        kalvo::db::Connection set({kalvo::db::Engine::SQLite, sqliteFile()});
        kalvo::server::posting::PostingSession session{set, [](const QString &) { return true; }};
        const auto post = [&session](const QString &kind, qint64 id, const QString &operation) {
            return kalvo::server::posting::PostDocument(
                session, {kind, id, operation, true, u"超级用户"_s, kalvo::test::kBusinessDate});
        };
        EXPECT_EQ(kalvo::test::DecimalShop(set, post, 17).run(300), QStringList());
    }
    for (const QString &engine : {u"postgresql"_s, u"sqlite"_s}) {
        const auto moved = moveNamingPostgres(engine);
        EXPECT_EQ(moved.code, 0) << moved.err.toStdString();
        EXPECT_FALSE(moved.err.contains(u"不平"_s)) << moved.err.toStdString();
        kalvo::db::Connection set(engine == u"sqlite"
                                      ? kalvo::db::ConnectionSettings{kalvo::db::Engine::SQLite, sqliteFile()}
                                      : postgresDatabase(code_));
        EXPECT_TRUE(kalvo::test::HasStatistics(set, u"maincheck"_s)) << "the moved set is analysed";
    }
    EXPECT_TRUE(QFile::exists(sqliteFile()));
}

// The server changes engine once the last set of its data folder is moved.
TEST_F(SetMoveCommandTest, TheServerChangesEngineWithItsLastSet)
{
    KALVO_REQUIRE_ENGINE(kalvo::db::Engine::PostgreSQL);
    ASSERT_EQ(server_.run({"--create-set", secondCode(), u"分店"_s}, "secret\n").code, 0);
    const auto first = moveNamingPostgres(u"postgresql"_s);
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.endsWith(u"\n服务器仍用SQLite，等帐套【分店】也搬过去再换。\n"_s)) << first.err.toStdString();
    const auto last = moveNamingPostgres(u"postgresql"_s, secondCode());
    EXPECT_EQ(last.code, 0) << last.err.toStdString();
    EXPECT_TRUE(last.err.endsWith(u"\n服务器从现在起用PostgreSQL。\n"_s)) << last.err.toStdString();
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
}

// Switching the engine first leaves the books behind, and says so with the
// command that moves them; that move then takes the saved PostgreSQL server.
TEST_F(SetMoveCommandTest, ASwitchNamesTheBooksLeftBehindAndTheMoveFetchesThem)
{
    KALVO_REQUIRE_ENGINE(kalvo::db::Engine::PostgreSQL);
    const auto pg = kalvo::test::PostgresServer();
    const auto switched = server_.run({"--database", "postgresql", "--db-host", pg->host, "--db-port",
                                       QString::number(pg->port), "--db-user", pg->user},
                                      pg->password.toUtf8() + '\n');
    EXPECT_EQ(switched.code, 0);
    EXPECT_EQ(switched.err, u"server: 帐套【搬家】的数据仍在SQLite文件 %1，PostgreSQL上还没有：停止服务器，用 server "
                            "--move-set %2 --to postgresql 把它搬过去。\n"_s.arg(sqliteFile(), code_));

    const auto moved = server_.run({"--move-set", code_, "--to", "postgresql"});
    EXPECT_EQ(moved.code, 0) << moved.err.toStdString();
    EXPECT_TRUE(onPostgres(code_));
    EXPECT_FALSE(moved.err.contains(u"服务器从现在起"_s)) << "the server uses PostgreSQL already";
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
}

} // namespace set_move_command_test
