#pragma once
// Databases for tests: SQLite always; PostgreSQL when the environment variable
// KALVO_TEST_PG names a server ("host=127.0.0.1 port=5432 user=… password=…",
// a role that may create databases). Each ScratchDatabase is a fresh, empty
// database that is dropped when the test ends.

#include "platform/db/connection.h"
#include "platform/db/engine.h"
#include "tests/support/qstring_printer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kalvo::test {

std::optional<db::ConnectionSettings> PostgresServer();
// The engine a fixture starts its server on: PostgreSQL only when a test
// server is named, so an unconfigured run builds SQLite and skips the test.
db::Engine UsableEngine(db::Engine engine);

// The engines to run engine-parametrized tests on; PostgreSQL is always listed
// and its tests skip themselves when no server is named (see RequireEngine).
inline const std::vector<db::Engine> kAllEngines = {db::Engine::SQLite, db::Engine::PostgreSQL};
// The engines of the cases that only one engine can show.
inline const std::vector<db::Engine> kPostgresOnly = {db::Engine::PostgreSQL};
inline const std::vector<db::Engine> kSqliteOnly = {db::Engine::SQLite};
// GTEST_SKIP()s the calling test when `engine` is not available.
#define KALVO_REQUIRE_ENGINE(engine)                                                                                   \
    do {                                                                                                               \
        if ((engine) == ::kalvo::db::Engine::PostgreSQL && !::kalvo::test::PostgresServer())                           \
            GTEST_SKIP() << "no PostgreSQL server named by KALVO_TEST_PG";                                             \
    } while (0)

std::string EngineTestName(const testing::TestParamInfo<db::Engine> &info);

// Whether the planner has statistics of `table`, which holds rows: PostgreSQL
// keeps them in pg_statistic (only ANALYZE writes it, or autovacuum in its
// own time); SQLite's ANALYZE writes its rows into sqlite_stat1.
bool HasStatistics(db::Connection &db, const QString &table);

class ScratchDatabase
{
public:
    explicit ScratchDatabase(db::Engine engine);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    const db::ConnectionSettings &settings() const { return settings_; }
    std::unique_ptr<db::Connection> connect() const;

private:
    QTemporaryDir folder_;
    db::ConnectionSettings settings_;
};

} // namespace kalvo::test
