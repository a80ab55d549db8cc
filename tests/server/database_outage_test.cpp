// The database fails under a running server: its PostgreSQL server is gone
// or ends a session's connection, or the disk of an SQLite set is full, or its
// file may not be written. The client is told what happened in the user's
// words, saves, audits and reversals alike; the log keeps the engine's, and
// the server carries on by itself once the database is back.

#include "common/replies.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/settings_database.h"
#include "platform/remote/remote_error.h"
#include "server/settings/server_settings.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/server/shop_fixture.h"
#include "tests/support/disk_full_of_writes.h"
#include "tests/support/immutable_file.h"

#include <sqlite3.h>
#include <thread>
#include <vector>

namespace database_outage_test {

using namespace kalvo;
using remote::ErrorKind;
using remote::RemoteError;
using test::Changes;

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

class DatabaseOutageTest : public test::ShopMethodTest
{
protected:
    // A document audited through `client`, and one that it reverses: each answers `reply`,
    // and the books stay as they were.
    void ExpectPostingsAnswer(remote::Client &client, const QString &reply)
    {
        const qint64 draft = Document("进货单");
        ASSERT_EQ(Call("shcheck", {"进货单", Id(Document("进货单")), "审核", "yes"}), reply::kTrue);
        const qint64 audited = Number("SELECT MAX(id) FROM maincheck WHERE ifcheck = 'true'");
        const QStringList books = Books();
        EXPECT_EQ(client.call("shcheck", {"进货单", Id(draft), "审核", "yes"}), reply);
        EXPECT_EQ(client.call("shcheck", {"进货单", Id(audited), "反冲", "yes"}), reply);
        EXPECT_EQ(Changes(books, Books()), QStringList());
    }

    // Ends the server's connections to the set, as a restart of PostgreSQL would.
    void EndServerConnections()
    {
        Rows("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
             "WHERE datname = current_database() AND usename = current_user AND pid <> pg_backend_pid()");
    }
};

// The cases of either engine: the server's own settings database is an SQLite file of the data folder on both.
class DatabaseOutageEachEngineTest : public DatabaseOutageTest
{};

// The disk of the data folder is full (or the folder may not be written): the
// settings database that each new session reads cannot be opened. Logins at
// once are each told so in the user's words, never the server's paths or the
// engine's; the log keeps those.
TEST_P(DatabaseOutageEachEngineTest, LoginsOnAFullDiskOfTheDataFolderAreToldSoInTheUsersWords)
{
    constexpr int kLogins = 16;
    remote::test::LogCapture log;
    std::vector<std::optional<RemoteError>> refused(kLogins);
    {
        const FullDisk full(QFileInfo(db::SettingsDatabasePath(server_->dataFolder())).fileName(), true);
        std::vector<std::jthread> logins;
        for (int i = 0; i < kLogins; ++i)
            logins.emplace_back([&, i] {
                refused[i] = ErrorOf([&] { server_->connect()->call("login", {"超级用户", test::kTestPassword}); });
            });
    }
    for (int i = 0; i < kLogins; ++i) {
        SCOPED_TRACE(i);
        ExpectFailureText(refused[i], db::ErrorKind::Storage);
    }
    EXPECT_TRUE(log.waitFor(server_->dataFolder()));                          // the detail, for the administrator
    EXPECT_TRUE(server_->logIn()->call("operatorlist").contains("超级用户")); // once there is room again
}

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

TEST_P(DatabaseOutagePostgresTest, AnAuditOrReversalThatLosesTheDatabaseServerSaysSo)
{
    const auto clerk = server_->logIn();
    clerk->call("operatorlist"); // the clerk's connection is open when the database server drops it
    const qint64 draft = Document("进货单");
    ASSERT_EQ(Call("shcheck", {"进货单", Id(Document("进货单")), "审核", "yes"}), reply::kTrue);
    const qint64 audited = Number("SELECT MAX(id) FROM maincheck WHERE ifcheck = 'true'");
    for (const char *operation : {"审核", "反冲"}) {
        EndServerConnections();
        const qint64 document = QString(operation) == "审核" ? draft : audited;
        EXPECT_EQ(clerk->call("shcheck", {"进货单", Id(document), operation, "yes"}),
                  db::FailureText(db::ErrorKind::Connection))
            << operation;
        EXPECT_EQ(clerk->call("shcheck", {"进货单", Id(document), operation, "yes"}), reply::kTrue) << operation;
    }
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
    // A category tree as long as a client may write takes pages the file cannot have.
    Execute("INSERT INTO t_blob (f_name, f_value) VALUES ('测试类别', '草稿')");
    const FullDisk full(QFileInfo(db_->settings().database).fileName());
    remote::test::LogCapture log;
    const auto client = server_->logIn();
    const QString tree(100000, u'长');
    ExpectFailureText(
        ErrorOf([&] { client->execute(1, "update t_blob set f_value='" + tree + "' where f_name='测试类别'"); }),
        db::ErrorKind::Storage);
    EXPECT_TRUE(log.waitFor("database or disk is full"));
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '测试类别'"), "草稿");
    EXPECT_EQ(client->execute(1, "update t_blob set f_value='已满' where f_name='测试类别'"), 1);
}

TEST_P(DatabaseOutageSqliteTest, AuditsAndReversalsOnAFullDiskSaySoAsSavesDo)
{
    const test::DiskFullOfWrites full(QFileInfo(db_->settings().database).fileName());
    const auto clerk = server_->logIn();
    const QString told = db::FailureText(db::ErrorKind::Storage);
    EXPECT_EQ(clerk->call("writecheckinfo",
                          {"进货单录入", "添加", "0", test::Fields({{"djtype", "进货单"}}), "", "false", "false"}),
              told);
    ExpectPostingsAnswer(*clerk, told);
}

// A set file that may not be written (chattr +i) is opened for reading; every write is told so.
TEST_P(DatabaseOutageSqliteTest, WritesToASetFileThatMayNotBeWrittenSaySo)
{
    const test::Immutable readOnly(db_->settings().database);
    if (!readOnly.made())
        GTEST_SKIP() << "the file system or the user cannot make a file immutable";
    const auto clerk = server_->logIn();
    const QString told = db::FailureText(db::ErrorKind::Storage);
    EXPECT_TRUE(clerk->call("operatorlist").contains("超级用户")); // it is read as before
    EXPECT_EQ(clerk->call("writeBaseinfo", {"商品录入", "添加", "0", test::Fields({{"name", "镜布"}}), "false"}), told);
    ExpectPostingsAnswer(*clerk, told);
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

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseOutageEachEngineTest, testing::ValuesIn(test::kAllEngines),
                         test::EngineTestName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, DatabaseOutagePostgresTest, testing::ValuesIn(test::kPostgresOnly),
                         test::EngineTestName);
INSTANTIATE_TEST_SUITE_P(SQLite, DatabaseOutageSqliteTest, testing::ValuesIn(test::kSqliteOnly), test::EngineTestName);

} // namespace database_outage_test
