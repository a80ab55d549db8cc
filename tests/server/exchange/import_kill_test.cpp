// The import and the restore killed: the server program as a child process
// takes a large branch package, or a large copy of the set (on each engine),
// and is killed at moments spread over the call's run. After each restart
// the account set is the one before the call or the one after it, never a
// mix; after a restore's kill its pg_restore is gone with the server and a
// provider reads the set.

#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/database_admin.h"
#include "platform/db/dialect.h"
#include "platform/db/table_file.h"
#include "tests/support/killed_server.h"
#include "tests/support/test_databases.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace import_kill_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

constexpr int kDocuments = 20000;
constexpr int kLinesPerDocument = 5;
constexpr int kPartners = 1000;

QVariantMap Partner(int i)
{
    return {{"id", i}, {"number", u"FD%1"_s.arg(i)}, {"name", "客户"}};
}

QVariantMap Document(int i)
{
    return {{"id", i},
            {"number", u"FD%1"_s.arg(i, 8, 10, QLatin1Char('0'))},
            {"djtype", "零售单"},
            {"rq", "2026-03-01"},
            {"customerid", 1 + i % kPartners},
            {"cjmoney", i * 1.5},
            {"ifcheck", "true"}};
}

QVariantMap ImportLine(int i)
{
    return {{"id", i},
            {"checkid", 1 + (i - 1) / kLinesPerDocument},
            {"goodsid", 1 + i % 300},
            {"number", 1.0},
            {"je", 9.5}};
}

// A row's values in the order of `columns`, every column not named NULL.
QVariantList ValuesOf(const QList<db::Column> &columns, const QVariantMap &values)
{
    QVariantList list;
    for (const db::Column &column : columns)
        list << values.value(column.name.toLower(), db::NullOf(column.type));
    return list;
}

class ImportKillTest : public test::KilledServerTest
{
protected:
    // A branch's package of partners, documents and lines in the set's intemp folder.
    void writePackage()
    {
        db::Connection set(setDatabase());
        const QString in = db::InTempFolder(data());
        QDir().mkpath(in);
        const auto write = [&](const QString &table, int count, const std::function<QVariantMap(int)> &make) {
            db::RowSet rows(set.columnsOf(table));
            for (int i = 1; i <= count; ++i)
                rows.append(ValuesOf(rows.columns(), make(i)));
            db::WriteTableFile(QDir(in).filePath(table + ".db"), table, rows);
        };
        write("customer", kPartners, Partner);
        write("maincheck", kDocuments, Document);
        write("detailcheck", kDocuments * kLinesPerDocument, ImportLine);
    }

    // The large rows written straight into `set`.
    static void insertDocuments(db::Connection &set)
    {
        db::Transaction transaction(set);
        const auto insert = [&](const QString &table, int count, const std::function<QVariantMap(int)> &make) {
            const QList<db::Column> columns = set.columnsOf(table);
            QStringList names, marks;
            for (const db::Column &column : columns) {
                names << column.name;
                marks << u"?"_s;
            }
            const QString statement = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, names.join(','), marks.join(','));
            for (int i = 1; i <= count; ++i)
                set.execute(statement, ValuesOf(columns, make(i)));
        };
        insert("maincheck", kDocuments, Document);
        insert("detailcheck", kDocuments * kLinesPerDocument, ImportLine);
        transaction.commit();
    }
};

// The restore of a copy of the set that holds many more documents.
class RestoreKillTest : public ImportKillTest, public testing::WithParamInterface<db::Engine>
{
protected:
    db::Engine engine() const override { return GetParam(); }

    QString writeLargeCopy() { return engine() == db::Engine::SQLite ? writeSqliteCopy() : writePostgresCopy(); }

    QString writeSqliteCopy()
    {
        const QString copy = QDir(data()).filePath("copy.gdb");
        QFile::remove(copy);
        {
            db::Connection set(setDatabase());
            set.executeDirect(u"VACUUM INTO '%1'"_s.arg(copy));
        }
        db::Connection set({db::Engine::SQLite, copy});
        insertDocuments(set);
        return copy;
    }

    // A dump of a database made from the set, the rows written into it.
    QString writePostgresCopy()
    {
        db::ConnectionSettings copy = setDatabase(), maintenance = setDatabase();
        copy.database += u"_copy"_s;
        maintenance.database = u"postgres"_s;
        db::DropDatabase(copy);
        db::Connection(maintenance)
            .executeDirect(u"CREATE DATABASE %1 TEMPLATE %2"_s.arg(db::QuoteIdentifier(copy.database),
                                                                   db::QuoteIdentifier(setDatabase().database)));
        {
            db::Connection set(copy);
            insertDocuments(set);
        }
        const QString path = QDir(data()).filePath("copy.pgdump");
        QProcess dump;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PGPASSWORD"_s, copy.password);
        dump.setProcessEnvironment(environment);
        dump.start(u"pg_dump"_s, {u"--format=custom"_s, u"--file="_s + path, u"--host="_s + copy.host,
                                  u"--port="_s + QString::number(copy.port), u"--username="_s + copy.user,
                                  copy.database});
        EXPECT_TRUE(dump.waitForFinished(-1) && dump.exitCode() == 0) << dump.readAllStandardError().toStdString();
        db::DropDatabase(copy);
        return path;
    }
};

TEST_F(ImportKillTest, AKilledImportLeavesTheSetAsBeforeOrAsAfter)
{
    writePackage();
    expectKillsLeaveBeforeOrAfter("drfddata", {});
}

TEST_P(RestoreKillTest, AKilledRestoreLeavesTheSetAsBeforeOrAsTheCopy)
{
    const QString copy = writeLargeCopy();
    providerReadAfterRestart_ = true;
    expectKillsLeaveBeforeOrAfter("restore", {copy}, 12);
}

INSTANTIATE_TEST_SUITE_P(Engines, RestoreKillTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace import_kill_test
