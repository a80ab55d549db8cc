// drbeforedata through the real protocol: an older data set of Paradox tables
// written by pxlib, with GB2312 texts, a memo, the password halves and the
// tree files, replaces the account set with its conversions, all or nothing.

#include "common/replies.h"
#include "platform/db/counters.h"
#include "platform/secrets/passwords.h"
#include "platform/text/gb2312.h"
#include "server/accountset/account_set_usage.h"
#include "tests/server/exchange/older_data_set.h"
#include "tests/support/paradox_writer.h"
#include "tests/support/server_method_test.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

extern "C" {
#include <paradox.h>
}

namespace older_import_test {

using namespace kalvo;
using test::Alpha;
using test::Double;
using test::Long;
using test::Memo;

using kalvo::reply::kNoRight;
using kalvo::server::kSetInUse;

// Runs its tests once per database engine, against a temporary folder that already holds a
// complete older data set. A test changes or removes files there, calls Import() and then reads
// the account set through the fixture's queries.
class OlderImportTest : public test::ServerMethodTest
{
protected:
    void SetUp() override
    {
        ServerMethodTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        WriteDataSet();
    }

    QString path(const QString &name) const { return folder_.filePath(name); }
    void write(const QString &table, const QList<test::ParadoxField> &fields, const QList<QVariantList> &rows)
    {
        test::WriteParadoxTable(path(table + ".db"), fields, rows);
    }
    void writeText(const QString &name, const QString &text) { test::WriteOlderText(folder_.path(), name, text); }
    // Returns the reply as text: "true", "false" or one of the refusals such as kSetInUse.
    QString Import(const QString &type = "paradox") { return Call("drbeforedata", {folder_.path(), type}); }

    void WriteDataSet() { test::WriteOlderDataSet(folder_.path()); }

    // Every row of every table of the set, for "nothing changed".
    QByteArray SetDigest()
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The list is fixed: a table added to the account set goes unnoticed by the "nothing
        // changed" checks until it is named here.
        for (const char *table :
             {"customer",  "customerbl",  "customergoods", "detailcheck", "employee",   "goods",     "goodsinout",
              "maincheck", "monthtable",  "pay",           "store",       "storegoods", "subchange", "subject",
              "submonth",  "systemparam", "systemset",     "timebook",    "userinfo",   "userright", "t_blob"}) {
            // Rows are ordered by their first column, so that two digests of the same content do
            // not differ by the order an engine happens to return.
            const db::RowSet rows = Rows(QString("SELECT * FROM %1 ORDER BY 1").arg(table));
            for (const db::Row &row : rows)
                for (qsizetype i = 0; i < rows.columnCount(); ++i)
                    hash.addData(row.text(i).toUtf8() + '|');
        }
        return hash.result();
    }

    QString Password(const QString &name) { return Text("SELECT f_password FROM userinfo WHERE name = ?", {name}); }

    QTemporaryDir folder_;
};

TEST_P(OlderImportTest, TheOlderTablesReplaceTheSetWithTheirConversions)
{
    // The older set has no customerbl table, so this row has to outlive the import.
    AddRow("customerbl", {{"name", "本地病历"}});
    ASSERT_EQ(Import(), "true");

    struct Case {
        const char *what;
        QString sql;
        QString expected;
    };
    // The expected names follow from the goods rows. Lens 1 joins pm "A" and zsl "1.56", skips the
    // empty mcqk, and puts the signs of jplx "+/-" before 2.00 and 0.50. Contact lens 700 joins
    // "B", "38%" and "8.6"; its sgd is empty, so the second sign of "-/+" stands alone after
    // "-3.00/".
    const QList<Case> cases = {
        {"GB2312 text arrives as the same text", "SELECT name FROM customer WHERE id = 1", "张三眼镜店"},
        {"an empty float becomes 0", "SELECT ysmoney FROM customer WHERE id = 1", "0"},
        {"an empty ifhf becomes 是", "SELECT ifhf FROM customer WHERE id = 1", "是"},
        {"a set ifhf stays", "SELECT ifhf FROM customer WHERE id = 2", "否"},
        {"use becomes yt", "SELECT yt FROM customer WHERE id = 1", "批发"},
        {"a missing optional table leaves the local rows", "SELECT name FROM customerbl", "本地病历"},
        {"a lens gets its name from its parts", "SELECT name FROM goods WHERE id = 1", "A：1.56：+2.00/-0.50"},
        {"another class keeps its name", "SELECT name FROM goods WHERE id = 2", "金属架"},
        {"jplx becomes first/third character", "SELECT jplx FROM goods WHERE id = 2", "+/-"},
        {"a contact lens gets its name", "SELECT name FROM goods WHERE id = 700", "B：38%：8.6：-3.00/+"},
        {"an empty ifdz becomes 是", "SELECT ifdz FROM goods WHERE id = 1", "是"},
        {"销售单 becomes 批发单", "SELECT djtype FROM maincheck WHERE id = 1", "批发单"},
        {"skje 0 of a 批发单 becomes sfmoney", "SELECT skje FROM maincheck WHERE id = 1", "120"},
        {"a 零售单's skje stays", "SELECT skje FROM maincheck WHERE id = 2", "50"},
        {"another type's skje stays 0", "SELECT skje FROM maincheck WHERE id = 3", "0"},
        {"the memo arrives whole", "SELECT description FROM maincheck WHERE id = 1", test::kOlderMemo},
        {"an empty pay float becomes 0", "SELECT ABCYF1 FROM pay", "0"},
        {"an empty ifcheck becomes a blank", "SELECT ifcheck FROM storegoods WHERE id = 1", " "},
        {"an empty reallynumber becomes 0", "SELECT reallynumber FROM storegoods WHERE id = 1", "0"},
        {"the obsolete settings rows are left out", "SELECT COUNT(*) FROM systemset WHERE id IN (8, 9)", "0"},
        {"value becomes f_value", "SELECT f_value FROM systemset WHERE id = 10", "否"},
        {"the price memory's counter row is added", "SELECT COUNT(*) FROM systemset WHERE name = 'customergoods'", "1"},
        {"a tree blob is GB2312 text", "SELECT f_value FROM t_blob WHERE f_name = '商品类别'", test::kOlderGoodsTree},
        {"the trees of the files are not used", "SELECT COUNT(*) FROM t_blob", "2"},
        {"a missing mima line leaves the password empty", "SELECT f_password FROM userinfo WHERE name = '甲'", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text(c.sql), c.expected) << c.what;

    // The password halves: the super user's "secret"; a longer older half loses its surplus; a shorter one lets the
    // "mima" characters follow one another.
    for (const auto &[name, password] :
         QList<std::pair<QString, QString>>{{"超级用户", "secret"}, {"乙", "axby"}, {"丙", "axbcd"}}) {
        // The first check proves that the joined password is stored as a hash and not as plain
        // text, the second that the halves were joined in the right order. 乙 has "ab" and "xyzw":
        // a, x, b, y, and "zw" is dropped. 丙 has "abcd" and "x": a, x, b, c, d.
        EXPECT_TRUE(secrets::IsPasswordHash(Password(name))) << name.toStdString();
        EXPECT_TRUE(secrets::VerifyPassword(Password(name), password)) << name.toStdString();
    }
    // The same password has to pass the server's own login, beyond the check of the stored value.
    EXPECT_NE(server_->logIn("超级用户", "secret"), nullptr);

    // Rows keep their older ids and the counters follow them.
    EXPECT_EQ(db::NextTableId(*db_, "goods"), 701);
    // The highest older id is 5. The older systemset has no counter row for this table, so the
    // value also depends on the one that the import adds.
    EXPECT_EQ(db::NextTableId(*db_, "customergoods"), 6);
    // The highest id is read from the table because the import adds rows of its own to systemset.
    EXPECT_EQ(db::NextTableId(*db_, "systemset"), Number("SELECT MAX(id) FROM systemset") + 1);

    // The set filled anew has its planner's statistics for its first queries.
    EXPECT_TRUE(test::HasStatistics(*db_, "goods"));
}

TEST_P(OlderImportTest, WithoutT_BLOBTheTreesComeFromTheFiles)
{
    // The table and its blob file go together, which leaves the text files written next as the
    // source of the trees.
    QFile::remove(path("T_BLOB.db"));
    QFile::remove(path("T_BLOB.mb"));
    writeText("Subject", "资产类\r\n\t现金\r\n");
    writeText("CUSTOMER", "客户\r\n");
    writeText("goods", "镜架\r\n\t金属架\r\n");
    writeText("employee", "员工\r\n");
    // None of the tree files supplies this category, so its row must stay: the import replaces
    // trees by name and does not empty t_blob.
    Execute("INSERT INTO t_blob (f_name, f_value) VALUES ('自定义类别', '留下')");
    ASSERT_EQ(Import(), "true");

    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '科目类别'"), "资产类\r\n\t现金\r\n");
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '客商类别'"), "客户\r\n");
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '职员类别'"), "员工\r\n");
    // The file has neither 服务项目 nor 设备, so both are appended as top nodes, in this order.
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '商品类别'"), "镜架\r\n\t金属架\r\n服务项目\r\n设备\r\n");
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '自定义类别'"), "留下");

    // A goods tree that has both top nodes keeps them once, where they are.
    writeText("goods", "服务项目\r\n设备\r\n\t验光仪\r\n镜架\r\n");
    // This import runs over the result of the first one, so it also shows that an existing tree is
    // replaced.
    ASSERT_EQ(Import(), "true");
    EXPECT_EQ(Text("SELECT f_value FROM t_blob WHERE f_name = '商品类别'"), "服务项目\r\n设备\r\n\t验光仪\r\n镜架\r\n");
}

TEST_P(OlderImportTest, AFailureChangesNothing)
{
    // A local row that the older set lacks: an import that cleared goods and then failed would
    // lose it and change the digest.
    AddRow("goods", {{"name", "本地商品"}});
    // Both helpers return an action that runs later, in the loop. The file name is captured by
    // value because the parameter no longer exists by then.
    const auto truncate = [this](const QString &file) { return [=, this] { QFile::resize(path(file), 1000); }; };
    const auto remove = [this](const QString &file) { return [=, this] { QFile::remove(path(file)); }; };
    struct Case {
        const char *what;
        std::function<void()> damage;
        QString type = "paradox";
    };
    // The cases fail at different stages. A damaged userinfo or a missing userright comes up after
    // other tables could be read, so those cases also show that work already done is undone. The
    // last case needs just the removal of T_BLOB.db, since WriteOlderDataSet writes no tree files.
    const QList<Case> cases = {
        {"an older InterBase database", [] {}, "sql"},
        {"a required table missing (the last one)", remove("userright.db")},
        {"a damaged table (after the first ones)", truncate("userinfo.db")},
        {"a damaged memo file", [this] { QFile::resize(path("maincheck.mb"), 100); }},
        {"wrong record count",
         [this] {
             QFile file(path("timebook.db"));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // The record count of a Paradox header starts at byte 6, four bytes with the lowest
             // first. The bytes written make it 65535, while the table holds one row.
             file.seek(6);
             file.write(QByteArray("\xff\xff\x00\x00", 4));
         }},
        {"no 超级用户 among the operators",
         [this] {
             write("userinfo", {Long("id"), Alpha("name"), Alpha("password")}, {{2, "甲", "zz"}});
         }},
        {"no mima file", remove("mima")},
        {"no tree files without T_BLOB", [this] { QFile::remove(path("T_BLOB.db")); }},
    };
    // Taken once before the loop, so a change that slips through in one case also shows in the
    // cases after it.
    const QByteArray before = SetDigest();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the whole set again, so that each case has its own damage and none from the case
        // before.
        WriteDataSet();
        c.damage();
        EXPECT_EQ(Import(c.type), "false");
        EXPECT_EQ(SetDigest(), before);
    }
    // The folder must be given as an absolute path; a relative one is refused with the same reply.
    EXPECT_EQ(Call("drbeforedata", {"relative/folder", "paradox"}), "false");
    EXPECT_EQ(SetDigest(), before);
}

TEST_P(OlderImportTest, OnlyTheSuperUserAloneOnTheSet)
{
    // The clerk's session serves both checks: it lacks the right itself, and while it is open the
    // super user's import finds the set in use. It has to live until after Import().
    const auto clerk = Operator("甲", "");
    // Taken after the clerk is set up, so that anything this adds to the set is not mistaken for a
    // trace of the import.
    const QByteArray before = SetDigest();
    EXPECT_EQ(clerk->call("drbeforedata", {folder_.path(), "paradox"}), kNoRight);
    EXPECT_EQ(Import(), kSetInUse);
    EXPECT_EQ(SetDigest(), before);
}

// Gives one instance of every test above for each value in kAllEngines, with EngineTestName
// supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, OlderImportTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace older_import_test
