// The import's unpacking without widgets: only the exchange tables, each into
// the in folder under its base name whatever path it was stored with, within
// the byte bound; the engine's own handler and bound come back afterwards.

#include "client/exchange/exchange_restore.h"
#include "platform/archive/archive_format.h"
#include "tests/client/exchange/folder_files.h"
#include "tests/client/exchange/hand_made_archive.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace exchange_restore_test {

using namespace kalvo;

using kalvo::test::FolderNames;

// Unpacks a hand-made archive into work/intemp below a temporary root and collects the error codes
// the engine reports.
class ExchangeRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(in()));
        engine_.OnError = [this](int code, const QString &) { errors_ << code; };
    }

    // Two levels below the root on purpose: a member stored as ..\..\evil.db would land in the
    // root itself, where the tests look for strays.
    QString in() const { return root_.filePath("work/intemp"); }
    QString archive() const { return root_.filePath("a.bck"); }
    bool restore(qint64 maxBytes) { return client::RestoreExchangeArchive(engine_, archive(), in(), maxBytes); }

    QTemporaryDir root_;
    archive::TBackupFile engine_;
    QList<int> errors_;
};

TEST(ExchangeTableFileTest, OnlyTheExchangeTablesInAnyLetterCase)
{
    for (const char *name :
         {"customer.db", "customerbl.DB", "goods.Mb", "storegoods.mb", "store.db", "employee.db", "subject.db",
          "userinfo.db", "userright.db", "MAINCHECK.DB", "detailcheck.db", "T_Blob.db"})
        EXPECT_TRUE(client::IsExchangeTableFile(name)) << name;
    // Near misses: no extension, a longer or second one, a prefix, a foreign extension, an empty
    // or dotted name. A table name with a path before it fails too, so the path has to be cut off
    // before the check.
    for (const char *name : {"customer", "customer.dbx", "customer.db.exe", "tar.customer.db", "evil.db", "data.gdb",
                             "customer.px", ".db", "", "..", "x/customer.db", "x\\customer.db"})
        EXPECT_FALSE(client::IsExchangeTableFile(name)) << name;
}

TEST_F(ExchangeRestoreTest, OnlyTheExchangeTablesLandInTheFolderUnderTheirNames)
{
    test::WriteArchive(archive(), {{"c:\\branch\\outtemp\\customer.db", "c"},
                                   {"c:\\branch\\outtemp\\MAINCHECK.DB", "m"},
                                   {"..\\..\\goods.db", "g"},
                                   {"..\\..\\evil.db", "e"},
                                   {"c:\\windows\\system.ini", "s"},
                                   {"\\home\\shop\\.profile", "p"},
                                   {"/tmp/T_BLOB.MB", "t"},
                                   {"detailcheck.db.exe", "d"},
                                   {"c:\\data\\", "x"},
                                   {"..", "x"}});
    bool ownHandlerCalled = false;
    // A handler and a bound of the caller's own, set before the restore so that their return can
    // be checked after it.
    engine_.OnRestoreFile = [&](QString &, qint32, bool &) { ownHandlerCalled = true; };
    engine_.SetMaxRestoreBytes(7);

    ASSERT_TRUE(restore(1000));
    EXPECT_TRUE(errors_.isEmpty());
    // Four of the ten members arrive, each under the last part of its stored path and in its
    // stored letter case. Backslashes and slashes both count as separators.
    EXPECT_EQ(FolderNames(in()), (QStringList{"MAINCHECK.DB", "T_BLOB.MB", "customer.db", "goods.db"}));
    EXPECT_EQ(FolderNames(root_.path()), (QStringList{"a.bck", "work"}));
    EXPECT_EQ(FolderNames(root_.filePath("work")), QStringList{"intemp"});

    EXPECT_FALSE(ownHandlerCalled);
    EXPECT_EQ(engine_.MaxRestoreBytes(), 7);
    QString name;
    bool doRestore = false;
    // Calling the handler directly shows that the one set above is back in place, after it stayed
    // silent during the restore.
    engine_.OnRestoreFile(name, 0, doRestore);
    EXPECT_TRUE(ownHandlerCalled);
}

TEST_F(ExchangeRestoreTest, ABlockBombStopsAtTheBoundAndLeavesNoPartOfItsFile)
{
    // The bound covers the whole archive, not each file: customer.db uses up 100 bytes, which
    // leaves ten blocks for the 64 of goods.db. The finished first file stays, and the part of the
    // second already written is removed.
    const qint64 bound = 100 + 10 * archive::kBlockSize;
    test::WriteArchive(
        archive(), {{"customer.db", QByteArray(100, 'c')}, {"goods.db", QByteArray(64 * archive::kBlockSize, '\0')}});
    EXPECT_FALSE(restore(bound));
    EXPECT_EQ(errors_, QList<int>{archive::kErrorCannotReadFile});
    EXPECT_EQ(FolderNames(in()), QStringList{"customer.db"});

    errors_.clear();
    // The exact total of both files, so reaching the bound is allowed and only passing it fails.
    EXPECT_TRUE(restore(100 + 64 * archive::kBlockSize));
    EXPECT_EQ(FolderNames(in()), (QStringList{"customer.db", "goods.db"}));
}

} // namespace exchange_restore_test
