#include "tests/support/test_databases.h"

#include "platform/db/database_admin.h"

#include <QCoreApplication>
#include <atomic>

namespace kalvo::test {

std::optional<db::ConnectionSettings> PostgresServer()
{
    const QString spec = qEnvironmentVariable("KALVO_TEST_PG");
    if (spec.isEmpty())
        return std::nullopt;
    db::ConnectionSettings settings;
    settings.engine = db::Engine::PostgreSQL;
    for (const QString &item : spec.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype at = item.indexOf(u'=');
        const QString key = item.left(at), value = item.mid(at + 1);
        if (key == QLatin1String("host"))
            settings.host = value;
        else if (key == QLatin1String("port"))
            settings.port = value.toInt();
        else if (key == QLatin1String("user"))
            settings.user = value;
        else if (key == QLatin1String("password"))
            settings.password = value;
    }
    return settings;
}

std::string EngineTestName(const testing::TestParamInfo<db::Engine> &info)
{
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

ScratchDatabase::ScratchDatabase(db::Engine engine)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("kalvo_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    if (engine == db::Engine::PostgreSQL) {
        settings_ = *PostgresServer();
        settings_.database = name;
        db::DropDatabase(settings_);
    } else {
        settings_.database = folder_.filePath(name + QStringLiteral(".gdb"));
    }
    db::CreateEmptyDatabase(settings_);
}

ScratchDatabase::~ScratchDatabase()
{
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
