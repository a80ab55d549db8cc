// backup writes every table of the set as a table file into the out folder,
// one consistent snapshot even while another session audits; restore
// replaces the whole set with a backupset copy, or leaves it as it was.

#include "common/replies.h"
#include "platform/db/data_folder.h"
#include "platform/db/schema.h"
#include "server/accountset/account_set_usage.h"
#include "server/posting/books_check.h"
#include "server/server_app.h"
#include "server/snapshot/account_set_snapshot.h"
#include "tests/server/exchange/exchange_fixture.h"
#include "tests/server/posting/posting_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace table_backup_test {

using namespace kalvo;

// File names exactly as backup writes them, upper and lower case included, one for each of the 23
// tables. JoinedBackup also opens the files by these names, and the lowered base name is the
// table's name: T_BLOB.DB holds t_blob.
const QStringList kBackupFiles = {
    "customer.db",  "customerbl.db", "customergoods.db", "databaseset.DB", "detailcheck.DB", "employee.DB",
    "goods.DB",     "goodsinout.DB", "maincheck.DB",     "monthtable.db",  "pay.DB",         "rightinfo.DB",
    "store.DB",     "storegoods.DB", "subchange.db",     "subject.DB",     "submonth.db",    "systemparam.DB",
    "systemset.DB", "T_BLOB.DB",     "timebook.DB",      "userinfo.DB",    "userright.DB",
};

// Works on its own copy, so the constant list keeps its order. The comparison goes by character
// code, which puts T_BLOB.DB before customer.db, as capitals come first.
QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

class TableBackupTest : public test::ExchangeTest
{};

TEST_P(TableBackupTest, AnEmptySetGivesEveryFileWithItsColumnsAndNoRows)
{
    // The operators' table is emptied too; the session that calls backup is already logged in.
    for (const db::TableDef &table : db::AccountSetSchema().tables)
        Execute("DELETE FROM " + table.name);
    ASSERT_EQ(Call("backup"), "true");
    EXPECT_EQ(outFiles(), Sorted(kBackupFiles));
    for (const QString &name : kBackupFiles) {
        SCOPED_TRACE(name.toStdString());
        const db::TableFile file = outFile(name);
        // Looked up by the table name that the file itself carries, which is then checked against
        // the file's name.
        const db::TableDef *table = db::AccountSetSchema().table(file.table);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(file.table, QFileInfo(name).completeBaseName().toLower());
        EXPECT_EQ(file.rows.size(), 0);
        // Both lists keep their order, so the columns must stand in the file in the order of the
        // schema; only their case is ignored.
        QStringList expected, written;
        for (const db::ColumnDef &column : table->columns)
            expected << column.name.toLower();
        for (const db::Column &column : file.rows.columns())
            written << column.name.toLower();
        EXPECT_EQ(written, expected);
    }
}

TEST_P(TableBackupTest, EveryRowGoesAsStored)
{
    // class is given as an empty text and number is not given at all, so the checks below can tell
    // an empty value from NULL. The sum 0.1 + 0.2 must come back as exactly the same double.
    AddRow("customer", {{"name", "喆%|^=&"}, {"class", ""}, {"ysmoney", 0.1 + 0.2}});
    ASSERT_EQ(Call("backup"), "true");
    const db::TableFile partners = outFile("customer.db");
    // Stops the test before the last row is taken by size minus one if rows are lacking. The row
    // just added is expected at the end of the file.
    ASSERT_EQ(partners.rows.size(), Count("customer"));
    const db::Row last = partners.rows[partners.rows.size() - 1];
    EXPECT_EQ(last.text(u"name"), "喆%|^=&");
    EXPECT_FALSE(last.isNull(u"class"));
    EXPECT_TRUE(last.isNull(u"number"));
    EXPECT_EQ(last.number(u"ysmoney"), 0.1 + 0.2);
    EXPECT_EQ(outFile("T_BLOB.DB").rows.size(), Count("t_blob"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TableBackupTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// The tables of the 23 files of a backup copied into one SQLite database.
std::unique_ptr<db::Connection> JoinedBackup(const QString &folder, const QString &database)
{
    // BooksViolations reads one connection, while a backup spreads the tables over separate files,
    // so they are brought together first. The database must be a new file for each call, since
    // CREATE TABLE fails where the table exists.
    db::ConnectionSettings settings;
    settings.database = database;
    settings.createIfMissing = true;
    auto joined = std::make_unique<db::Connection>(settings);
    for (const QString &name : kBackupFiles) {
        const QString table = QFileInfo(name).completeBaseName().toLower();
        joined->executeDirect(QString("ATTACH DATABASE '%1' AS file").arg(QDir(folder).filePath(name)));
        // The table has the same name in both databases, hence the prefixes main and file. Both
        // places marked %1 are filled by the single arg. The new table takes over the rows but no
        // keys or triggers.
        joined->executeDirect(QString("CREATE TABLE main.%1 AS SELECT * FROM file.%1").arg(table));
        // The next file is attached under the same name, so this one has to go first.
        joined->executeDirect("DETACH DATABASE file");
    }
    return joined;
}

class BackupDuringAuditsTest : public test::PostingTest
{};

TEST_P(BackupDuringAuditsTest, TheFilesOfABackupTakenWhileAnotherSessionAuditsKeepTheInvariants)
{
    f().openMonth();
    constexpr int kDocuments = 40;
    QList<qint64> purchases;
    // The arguments repeat every six documents: (1, 5, 5, 0), (2, 5, 10, 5), (3, 5, 15, 0), (1, 5,
    // 5, 5), (2, 5, 10, 0), (3, 5, 15, 5).
    for (int i = 0; i < kDocuments; ++i)
        purchases << f().addPurchase(1 + i % 3, 5, 5 + 5 * (i % 3), i % 2 ? 5 : 0);
    const QString folder = db::OutTempFolder(f().server().dataFolder());
    QTemporaryDir scratch;
    int backups = 0;
    // Runs a backup between audits and checks its files as one set of books. Had the tables been
    // read at different moments, an audit in between would be in some files and not in others, and
    // the books would not agree. The counter gives each round its own joined database.
    test::CheckWhileAuditing(f(), purchases, [&](int audited) {
        EXPECT_EQ(f().client().call("backup", {}), "true");
        const auto books = JoinedBackup(folder, scratch.filePath(QString("books%1.db").arg(++backups)));
        EXPECT_EQ(server::posting::BooksViolations(*books), QStringList()) << "after " << audited << " audits";
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupDuringAuditsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

class RestoreTest : public test::ExchangeTest
{
protected:
    // The restore's reply; the direct connection is opened again, as a
    // PostgreSQL restore ends the sessions on the replaced database.
    QString Restore(const QString &path)
    {
        const QString reply = Call("restore", {path});
        // Taken as a copy before reset destroys the connection that holds the settings.
        const db::ConnectionSettings set = db_->settings();
        db_.reset();
        db_ = std::make_unique<db::Connection>(set);
        return reply;
    }
    // A backupset copy of the set as it is now, kept apart from the session's folder.
    QString Snapshot()
    {
        const QString copy = Call("backupset");
        const QString kept = keep_.filePath(QFileInfo(copy).fileName());
        // QFile::copy does not overwrite, so a kept copy of the same name from an earlier call has
        // to go first.
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(copy, kept));
        return kept;
    }
    // Not empty, but neither an SQLite file nor a PostgreSQL dump: 8192 times the letter x.
    QString Garbage()
    {
        const QString path = keep_.filePath("garbage.gdb");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
        return path;
    }
    // A copy of the set without `maincheck`.
    QString WithoutDocuments()
    {
        // On SQLite a complete copy is written and the table dropped from it, which leaves the
        // live set untouched. PostgreSQL can leave the table out while dumping.
        if (GetParam() == db::Engine::SQLite) {
            const QString path = keep_.filePath("nodocuments.gdb");
            Execute("VACUUM INTO ?", {path});
            db::ConnectionSettings settings;
            settings.database = path;
            db::Connection(settings).executeDirect("DROP TABLE maincheck");
            return path;
        }
        const QString path = keep_.filePath("nodocuments.pgdump");
        QProcess dump;
        // The command line names no server or database; pg_dump takes them from this environment.
        dump.setProcessEnvironment(server::PostgresEnvironment(db_->settings()));
        dump.start("pg_dump", {"--format=custom", "--exclude-table=maincheck", "--file=" + path});
        // The argument -1 waits without a time limit, in place of the default 30 seconds.
        EXPECT_TRUE(dump.waitForFinished(-1) && dump.exitCode() == 0) << dump.readAllStandardError().toStdString();
        return path;
    }
    // On PostgreSQL the internal triggers, which the server makes itself for constraints such as
    // foreign keys, are not counted.
    qint64 Triggers()
    {
        return Number(GetParam() == db::Engine::SQLite ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"
                                                       : "SELECT COUNT(*) FROM pg_trigger WHERE NOT tgisinternal");
    }
    // The copy without its guard triggers, as one made before they existed (SQLite).
    void DropTriggers(const QString &path)
    {
        db::ConnectionSettings settings;
        settings.database = path;
        db::Connection copy(settings);
        for (const db::Row &row : copy.query("SELECT name FROM sqlite_master WHERE type = 'trigger'"))
            copy.executeDirect("DROP TRIGGER \"" + row.text(0) + "\"");
    }
    QStringList Digest()
    {
        db_->forgetSchema();
        return test::SetDigest(*db_);
    }

    QTemporaryDir keep_;
};

TEST_P(RestoreTest, ACopyReplacesTheWholeSet)
{
    AddRow("customer", {{"name", "甲"}});
    const QString snapshot = Snapshot();
    // Without triggers in the copy, the count after the restore shows that the restore itself puts
    // them back.
    if (GetParam() == db::Engine::SQLite)
        DropTriggers(snapshot);
    const QStringList before = Digest();
    const qint64 guards = Triggers();
    // With no triggers at all, the later comparison of the counts would hold without proving
    // anything.
    ASSERT_GT(guards, 0);
    AddRow("customer", {{"name", "乙"}});
    Execute("DELETE FROM store");
    // Makes sure that the set has really moved away from the snapshot, so that equality after the
    // restore means something.
    ASSERT_NE(Digest(), before);

    EXPECT_EQ(Restore(snapshot), "true");
    EXPECT_EQ(Digest(), before);
    EXPECT_TRUE(test::HasStatistics(*db_, "customer")) << "the restored set is analysed";
    // The session goes on, and the restored set is guarded again: its
    // triggers are back and the providers read what they may, but write no
    // operator.
    EXPECT_EQ(Triggers(), guards);
    EXPECT_EQ(admin_->open(1, "SELECT name FROM customer WHERE name = '甲'").size(), 1);
    // The statement would leave the values as they are even if it ran; it is the write to this
    // table that must be refused.
    EXPECT_THROW(admin_->execute(1, "UPDATE userinfo SET name = name"), std::exception);
    EXPECT_EQ(Call("getzt").isEmpty(), false);
}

TEST_P(RestoreTest, RefusesWhileAnotherSessionHasTheSetOpen)
{
    const QString snapshot = Snapshot();
    auto other = server_->logIn();
    EXPECT_EQ(Call("restore", {snapshot}), server::kSetInUse);
    other.reset();
}

TEST_P(RestoreTest, NeedsTheSuperUser)
{
    const QString snapshot = Snapshot();
    // The clerk holds the data backup right, which is not enough for a restore.
    const auto clerk = Operator("张三", "数据备份权限=true");
    EXPECT_EQ(clerk->call("restore", {snapshot}), reply::kNoRight);
}

TEST_P(RestoreTest, WhatIsNotAWholeCopyAnswersFalseAndChangesNothing)
{
    const QString good = Snapshot();
    AddRow("customer", {{"name", "甲"}});
    const QStringList before = Digest();
    QStringList refused = {Garbage(), WithoutDocuments(), keep_.filePath("missing.gdb"), ""};
    // The set's own live database file is refused as a source as well.
    if (GetParam() == db::Engine::SQLite)
        refused << db_->settings().database;
    for (const QString &path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Restore(path), "false");
        EXPECT_EQ(Digest(), before);
    }
    // The same set accepts a whole copy after all the refusals, so these were due to the files.
    // The digest then differs because the copy was made before the partner 甲 was added.
    EXPECT_EQ(Restore(good), "true");
    EXPECT_NE(Digest(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, RestoreTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace table_backup_test
