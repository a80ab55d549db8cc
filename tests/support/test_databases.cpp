/*
 * Chooses the database engine for tests and makes their scratch databases. PostgreSQL is usable
 * only when PostgresServer() finds a server named in the environment; UsableEngine and
 * ScratchDatabase both build on that answer.
 */
#include "tests/support/test_databases.h"

#include "platform/db/database_admin.h"

#include <QCoreApplication>
#include <atomic>

using namespace Qt::StringLiterals;

namespace kalvo::test {

db::Engine UsableEngine(db::Engine engine)
{
    return engine == db::Engine::PostgreSQL && !PostgresServer() ? db::Engine::SQLite : engine;
}

std::optional<db::ConnectionSettings> PostgresServer()
{
    return db::PostgresServerNamedBy(qEnvironmentVariable("KALVO_TEST_PG"));
}

// GoogleTest accepts only letters, digits and underscores in these names.
std::string EngineTestName(const testing::TestParamInfo<db::Engine> &info)
{
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

bool HasStatistics(db::Connection &db, const QString &table)
{
    const auto some = [&db](const QString &sql, const QVariantList &params) {
        return db.query(sql, params).first().integer(0) > 0;
    };
    if (db.engine() == db::Engine::PostgreSQL)
        return some(u"SELECT COUNT(*) FROM pg_stats WHERE schemaname = current_schema() AND tablename = ?"_s, {table});
    // SQLite creates sqlite_stat1 with the first ANALYZE, so the && spares a query on a missing
    // table.
    return some(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"_s, {}) &&
           some(u"SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = ?"_s, {table});
}

ScratchDatabase::ScratchDatabase(db::Engine engine)
{
    static std::atomic<int> counter{0};
    // Process id and counter keep names apart among programs running at once: process 4711 makes
    // kalvo_test_4711_1, then kalvo_test_4711_2.
    const QString name = u"kalvo_test_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
    if (engine == db::Engine::PostgreSQL) {
        settings_ = *PostgresServer();
        settings_.database = name;
        // Process ids come round again, so a database left by an earlier run may bear this name.
        db::DropDatabase(settings_);
    } else {
        settings_.database = folder_.filePath(name + u".gdb"_s);
    }
    db::CreateEmptyDatabase(settings_);
}

ScratchDatabase::~ScratchDatabase()
{
    // An exception leaving a destructor would end the test program.
    try {
        db::DropDatabase(settings_);
    } catch (...) {
    }
}

std::unique_ptr<db::Connection> ScratchDatabase::connect() const
{
    return std::make_unique<db::Connection>(settings_);
}

} // namespace kalvo::test
