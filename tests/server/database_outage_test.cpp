// The database fails under a running server: its PostgreSQL server is gone
// or ends a session's connection, or the disk of an SQLite set is full. The
// client is told what happened in the user's words, the log keeps the
// engine's, and the server carries on by itself once the database is back.

#include "common/replies.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/remote/remote_error.h"
#include "server/settings/server_settings.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/support/server_method_test.h"

#include <sqlite3.h>

using namespace kalvo;
using remote::ErrorKind;
using remote::RemoteError;

namespace {

std::optional<RemoteError> ErrorOf(const std::function<void()> &request)
{
    try {
        request();
    } catch (const RemoteError &e) {
        return e;
    }
    return std::nullopt;
}

void ExpectFailureText(const std::optional<RemoteError> &error, db::ErrorKind kind)
{
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ErrorKind::ServerError);
    EXPECT_EQ(error->message(), db::FailureText(kind));
}

// While it lives, every SQLite connection opened to a file whose name ends
// with `fileName` meets a full disk: it may not grow the file, or (`failsToOpen`)
// it does not open, as when SQLite cannot make its journal files.
class FullDisk
{
public:
    explicit FullDisk(const QString &fileName, bool failsToOpen = false)
    {
        fileName_ = fileName.toUtf8();
        failsToOpen_ = failsToOpen;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&FullDisk::Fill));
    }
    ~FullDisk() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&FullDisk::Fill)); }

private:
    static int Fill(sqlite3 *db, const char **, const void *)
    {
        const char *file = sqlite3_db_filename(db, "main");
        if (!file || !QByteArray(file).endsWith(fileName_))
            return SQLITE_OK;
        if (failsToOpen_)
            return SQLITE_IOERR;
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr); // no more than it has
        return SQLITE_OK;
    }
    static inline QByteArray fileName_;
    static inline bool failsToOpen_ = false;
};

} // namespace

class DatabaseOutageTest : public test::ServerMethodTest
{
protected:
    // Ends the server's connections to the set, as a restart of PostgreSQL would.
    void EndServerConnections()
    {
        Rows("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
             "WHERE datname = current_database() AND usename = current_user AND pid <> pg_backend_pid()");
    }
};

// The cases only PostgreSQL can show.
class DatabaseOutagePostgresTest : public DatabaseOutageTest
{};

TEST_P(DatabaseOutagePostgresTest, ALostConnectionIsToldInTheUsersWordsAndOpenedAgain)
{
    remote::test::LogCapture log;
    EndServerConnections();
    ExpectFailureText(ErrorOf([&] { Call("operatorlist"); }), db::ErrorKind::Connection);
    EXPECT_TRUE(log.waitFor("[SELECT id, number, name FROM userinfo")); // the engine's words, in the log only
    EXPECT_TRUE(Call("operatorlist").contains("超级用户"));             // the session opened its set again

    EndServerConnections(); // a write that fails answers its own failure, and the set opens again as well
    EXPECT_FALSE(
        reply::IsSuccess(Call("writeBaseinfo", {"商品录入", "添加", "0", test::Fields({{"name", "镜布"}}), "false"})));
    EXPECT_TRUE(
        reply::IsSuccess(Call("writeBaseinfo", {"商品录入", "添加", "0", test::Fields({{"name", "镜布"}}), "false"})));
}

TEST_P(DatabaseOutagePostgresTest, ASetWhoseServerDoesNotAnswerIsNotCalledMisconfigured)
{
    server::ServerSettings &settings = server_->app().settings();
    const server::DatabaseServer reachable = settings.databaseServer();
    server::DatabaseServer silent = reachable;
    silent.port = 1; // nobody listens there
    settings.saveDatabaseServer(silent);

    const auto late = server_->connect();
    ExpectFailureText(ErrorOf([&] { late->call("getzt"); }), db::ErrorKind::Connection);
    const QString set = settings.enabledAccountSet()->name;
    ExpectFailureText(ErrorOf([&] { Call("setzt", {set}); }), db::ErrorKind::Connection);
    EXPECT_TRUE(Call("operatorlist").contains("超级用户")); // the session keeps its set as it was

    settings.saveDatabaseServer(reachable);
    EXPECT_EQ(server_->connect()->call("setzt", {set}), "true");
}

// The cases only SQLite can show.
class DatabaseOutageSqliteTest : public DatabaseOutageTest
{};

TEST_P(DatabaseOutageSqliteTest, AFullDiskIsToldInTheUsersWordsAndNothingIsSaved)
{
    const qint64 draft = AddRow("maincheck", {{"djtype", "进货单"}, {"ifcheck", "false"}, {"description", "草稿"}});
    const FullDisk full(QFileInfo(db_->settings().database).fileName());
    remote::test::LogCapture log;
    const auto client = server_->logIn();
    const QString memo(200000, u'长');
    ExpectFailureText(ErrorOf([&] {
                          client->execute(1, "update maincheck set description='" + memo +
                                                 "' where id=" + QString::number(draft));
                      }),
                      db::ErrorKind::Storage);
    EXPECT_TRUE(log.waitFor("database or disk is full"));
    EXPECT_EQ(Text("SELECT description FROM maincheck WHERE id = ?", {draft}), "草稿");
    EXPECT_EQ(client->execute(1, "update maincheck set description='已满' where id=" + QString::number(draft)), 1);
}

TEST_P(DatabaseOutageSqliteTest, ASetOnAFullDiskIsNotCalledMisconfigured)
{
    const QString set = server_->app().settings().enabledAccountSet()->name;
    {
        const FullDisk full(QFileInfo(db_->settings().database).fileName(), true);
        ExpectFailureText(ErrorOf([&] { server_->connect()->call("getzt"); }), db::ErrorKind::Storage);
        ExpectFailureText(ErrorOf([&] { Call("setzt", {set}); }), db::ErrorKind::Storage);
    }
    EXPECT_EQ(server_->connect()->call("setzt", {set}), "true");
}

INSTANTIATE_TEST_SUITE_P(PostgreSQL, DatabaseOutagePostgresTest, testing::ValuesIn(test::kPostgresOnly),
                         test::EngineTestName);
INSTANTIATE_TEST_SUITE_P(SQLite, DatabaseOutageSqliteTest, testing::ValuesIn(test::kSqliteOnly), test::EngineTestName);
