#include "tests/support/killed_server.h"

#include "common/right_names.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/database_admin.h"
#include "platform/db/dialect.h"
#include "platform/remote/client.h"
#include "platform/remote/tls_identity.h"
#include "platform/secrets/passwords.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

namespace kalvo::test {

namespace {

const QString kPassword = u"kill-test"_s;
using kalvo::kSuperUser;

// Runs `sql` on the maintenance database of the PostgreSQL test server.
void OnPostgres(const QString &sql)
{
    db::ConnectionSettings maintenance = *PostgresServer();
    maintenance.database = u"postgres"_s;
    db::Connection(maintenance).executeDirect(sql);
}

QString SavedName(const QString &code)
{
    return db::QuoteIdentifier(code + u"_saved"_s);
}

// Whether process `pid` is on its way out, however long a busy machine
// takes to end it: gone, a zombie, exiting, or with SIGKILL pending (as the
// kernel sends it to a child of the server when the server dies).
bool Dying(const QString &pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // After the name in parentheses: the state, then the flags as the seventh field.
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    constexpr qulonglong kExiting = 0x4; // PF_EXITING
    if (fields.value(0) == "Z" || (fields.value(6).toULongLong() & kExiting))
        return true;
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    constexpr qulonglong kKill = 1ULL << (SIGKILL - 1);
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if ((line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) &&
            (line.mid(7).trimmed().toULongLong(nullptr, 16) & kKill))
            return true;
    return false;
}

} // namespace

void KilledServerTest::SetUp()
{
    KALVO_REQUIRE_ENGINE(engine());
    server_ = std::make_unique<ServerProcess>(data());
    if (engine() == db::Engine::SQLite) {
        ASSERT_TRUE(server_->start()) << server_->errors().toStdString();
        server_->stop();
        ASSERT_EQ(server_->run({"--set-password", kSuperUser}, kPassword.toUtf8() + '\n').code, 0);
        return;
    }
    static std::atomic<int> counter{0};
    code_ = u"kalvo_killed_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
    ASSERT_TRUE(server_->usePostgres());
    db::DropDatabase(setDatabase());
    const ServerProcess::Run created = server_->run({"--create-set", code_, "被杀的帐套"}, kPassword.toUtf8() + '\n');
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    ASSERT_EQ(server_->run({"--enable-set", code_}).code, 0);
}

void KilledServerTest::TearDown()
{
    if (server_)
        server_->stop();
    if (code_.isEmpty())
        return;
    OnPostgres(u"DROP DATABASE IF EXISTS %1"_s.arg(SavedName(code_)));
    // What a killed restore leaves goes first: its grants hold the set's guard role.
    for (const char *beside : {".restore", ".old"}) {
        db::ConnectionSettings database = setDatabase();
        database.database += QLatin1String(beside);
        db::DropDatabase(database);
    }
    db::DropDatabase(setDatabase());
}

db::ConnectionSettings KilledServerTest::setDatabase() const
{
    if (engine() == db::Engine::SQLite)
        return {db::Engine::SQLite, QDir(data()).filePath("common.gdb")};
    db::ConnectionSettings set = *PostgresServer();
    set.database = code_;
    return set;
}

QByteArray KilledServerTest::setDigest() const
{
    db::Connection set(setDatabase());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables = set.tables();
    // SQLite's planner statistics are no part of the books: a kill may come between the commit and the ANALYZE.
    tables.removeIf([](const QString &table) { return table.startsWith(u"sqlite_stat"); });
    tables.sort();
    for (const QString &table : tables) {
        const db::RowSet rows = set.query(u"SELECT * FROM %1 ORDER BY 1"_s.arg(table));
        hash.addData(table.toUtf8());
        for (const db::Row &row : rows)
            for (qsizetype i = 0; i < rows.columnCount(); ++i) {
                const QString text = row.value(i).isNull() ? u"\x1"_s : row.text(i);
                hash.addData((secrets::IsPasswordHash(text) ? u"hash"_s : text).toUtf8() + '|');
            }
    }
    return hash.result();
}

// A copy of the file on SQLite; on PostgreSQL a database made from the set as its template.
void KilledServerTest::saveSet()
{
    if (engine() == db::Engine::PostgreSQL) {
        OnPostgres(u"DROP DATABASE IF EXISTS %1"_s.arg(SavedName(code_)));
        OnPostgres(u"CREATE DATABASE %1 TEMPLATE %2"_s.arg(SavedName(code_), db::QuoteIdentifier(code_)));
        installationMark_ = db::DatabaseComment(setDatabase());
        return;
    }
    QFile::remove(folder_.filePath("saved.gdb"));
    ASSERT_TRUE(QFile::copy(setDatabase().database, folder_.filePath("saved.gdb")));
}

void KilledServerTest::restoreSet()
{
    if (engine() == db::Engine::PostgreSQL) {
        // A killed server's backend may still be at its statement. (Not DROP …
        // WITH (FORCE), which autovacuum in the database makes fail.)
        OnPostgres(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1' "
                   "AND usename = current_user AND pid <> pg_backend_pid()"_s.arg(code_));
        OnPostgres(u"DROP DATABASE IF EXISTS %1"_s.arg(db::QuoteIdentifier(code_)));
        OnPostgres(u"CREATE DATABASE %1 TEMPLATE %2"_s.arg(db::QuoteIdentifier(code_), SavedName(code_)));
        db::CommentDatabase(setDatabase(), installationMark_); // a copy made from a template has no comment
        return;
    }
    const QString file = setDatabase().database;
    for (const char *side : {"-wal", "-shm"})
        QFile::remove(file + side);
    QFile::remove(file);
    QFile::copy(folder_.filePath("saved.gdb"), file);
}

// The list of operators comes before a login (a call may replace the
// operators and their passwords) from the set the connection opened.
bool KilledServerTest::serves() const
{
    remote::Client client(remote::TrustStore::Only(remote::LoadOrCreateTlsIdentity(data()).certificate));
    try {
        client.connectTo("127.0.0.1", server_->port());
        return !client.call("operatorlist", {}).isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

QString KilledServerTest::providerReadRefusal() const
{
    remote::Client client(remote::TrustStore::Only(remote::LoadOrCreateTlsIdentity(data()).certificate));
    try {
        client.connectTo("127.0.0.1", server_->port());
        if (client.call("login", {kSuperUser, kPassword}) != "true")
            return u"no login"_s;
        client.open(1, u"SELECT COUNT(*) FROM maincheck"_s);
        return {};
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

bool KilledServerTest::childOutlivedKill() const
{
    if (engine() != db::Engine::PostgreSQL)
        return false;
    // pg_restore names the set's new database on its command line.
    const auto running = [this] {
        for (const QString &process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
            QFile commandLine(u"/proc/%1/cmdline"_s.arg(process));
            if (!commandLine.open(QIODevice::ReadOnly))
                continue;
            const QByteArray arguments = commandLine.readAll();
            if (arguments.contains("pg_restore") && arguments.contains(code_.toUtf8()) && !Dying(process))
                return true;
        }
        return false;
    };
    for (int i = 0; i < 4 && running(); ++i)
        QThread::msleep(50); // between taking its SIGKILL and exiting
    return running();
}

QString KilledServerTest::callKilledAfter(const QString &method, const QStringList &arguments, qint64 milliseconds)
{
    restoreSet();
    if (!server_->start())
        return u"no start"_s;
    const remote::TlsIdentity identity = remote::LoadOrCreateTlsIdentity(data());
    remote::Client client(remote::TrustStore::Only(identity.certificate));
    QString reply;
    try {
        client.connectTo("127.0.0.1", server_->port());
        if (client.call("login", {kSuperUser, kPassword}) != "true")
            return u"no login"_s;
        if (!businessDate_.isEmpty())
            client.call("setparam", {WritePipeList({kSuperUser, businessDate_})});
        const qint64 pid = server_->processId();
        std::thread killer;
        if (milliseconds >= 0)
            killer = std::thread([=] {
                QThread::msleep(quint64(milliseconds));
                ::kill(pid_t(pid), SIGKILL);
            });
        QElapsedTimer call;
        call.start();
        try {
            reply = client.call(method, arguments);
        } catch (const std::exception &) {
            reply = u"lost"_s;
        }
        callTime_ = call.elapsed();
        if (killer.joinable())
            killer.join();
    } catch (const std::exception &) {
        reply = u"lost"_s;
    }
    server_->stop();
    return reply;
}

bool KilledServerTest::killLeavesBeforeOrAfter(const QString &method, const QStringList &arguments, qint64 moment,
                                               const QByteArray &before, const QByteArray &after)
{
    const QString reply = callKilledAfter(method, arguments, moment);
    EXPECT_FALSE(childOutlivedKill()) << "after a kill at " << moment << " ms";
    EXPECT_TRUE(server_->start()) << "no restart after a kill at " << moment
                                  << " ms: " << server_->errors().toStdString();
    EXPECT_TRUE(serves()) << "after a kill at " << moment << " ms";
    if (providerReadAfterRestart_) {
        EXPECT_EQ(providerReadRefusal(), QString()) << "after a kill at " << moment << " ms";
    }
    server_->stop();
    const QByteArray digest = setDigest();
    EXPECT_TRUE(digest == before || digest == after)
        << method.toStdString() << " killed at " << moment << " ms, reply " << reply.toStdString();
    return digest == before;
}

void KilledServerTest::expectKillsLeaveBeforeOrAfter(const QString &method, const QStringList &arguments, int kills)
{
    saveSet();
    const QByteArray before = setDigest();
    ASSERT_EQ(callKilledAfter(method, arguments, -1), "true");
    const qint64 duration = callTime_;
    const QByteArray after = setDigest();
    ASSERT_NE(before, after);

    int asBefore = 0;
    for (int i = 0; i < kills; ++i)
        asBefore += killLeavesBeforeOrAfter(method, arguments, duration * (2 * i + 1) / (2 * kills), before, after);
    const int spread = asBefore;
    // A busy machine may have made the measured call far slower than the
    // killed ones: then earlier kills, down to one as the call is sent.
    for (qint64 moment = duration / (4 * kills); asBefore == 0; moment /= 2) {
        asBefore += killLeavesBeforeOrAfter(method, arguments, moment, before, after);
        if (moment == 0)
            break;
    }
    std::printf("%s of %d ms: %d of %d kills spread over it left the set as before\n", qPrintable(method),
                int(duration), spread, kills);
    EXPECT_GT(asBefore, 0) << "no kill came before the commit";
}

} // namespace kalvo::test
