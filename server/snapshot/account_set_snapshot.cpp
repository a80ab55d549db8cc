#include "server/snapshot/account_set_snapshot.h"

#include "platform/db/connection.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace kalvo::server {
namespace {

QString SqliteSnapshot(db::Connection &db, const QString &path)
{
    db.execute(QStringLiteral("VACUUM INTO ?"), {path});
    db::ConnectionSettings copySettings;
    copySettings.database = path;
    db::Connection copy(copySettings);
    const db::RowSet check = copy.query(QStringLiteral("PRAGMA quick_check"));
    const QString verdict = check.isEmpty() ? QString() : check.first().text(0);
    if (verdict != QLatin1String("ok"))
        throw SnapshotError("quick_check of the copy answered: " + verdict.toStdString());
    return path;
}

QString PostgresSnapshot(const db::ConnectionSettings &settings, const QString &path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (program.isEmpty())
        throw SnapshotError("pg_dump is not installed (Debian's postgresql-client)");
    QProcess dump;
    dump.setProcessEnvironment(PostgresEnvironment(settings));
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    dump.start(program,
               {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + path});
    if (!dump.waitForFinished(-1) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(path);
        const QByteArray reason = dump.readAllStandardError().trimmed();
        throw SnapshotError("pg_dump failed: "
                            + (reason.isEmpty() ? dump.errorString().toStdString() : reason.toStdString()));
    }
    return path;
}

} // namespace

QProcessEnvironment PostgresEnvironment(const db::ConnectionSettings &settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"), settings.host);
    environment.insert(QStringLiteral("PGPORT"), QString::number(settings.port));
    environment.insert(QStringLiteral("PGUSER"), settings.user);
    environment.insert(QStringLiteral("PGPASSWORD"), settings.password);
    environment.insert(QStringLiteral("PGDATABASE"), settings.database);
    return environment;
}

QString WriteSnapshot(db::Connection &db, const QString &code, const QString &folder)
{
    const QString base = QDir(folder).absoluteFilePath(code);
    if (db.engine() == db::Engine::SQLite)
        return SqliteSnapshot(db, base + QStringLiteral(".gdb"));
    return PostgresSnapshot(db.settings(), base + QStringLiteral(".pgdump"));
}

void RemoveSnapshots(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace kalvo::server
