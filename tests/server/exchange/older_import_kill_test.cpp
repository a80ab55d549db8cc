// drbeforedata against the server program, killed (SIGKILL) at moments
// spread over the import: after each restart every table of the set is as
// before the import or as after it, never in between.

#include "tests/server/exchange/older_data_set.h"
#include "tests/support/killed_server.h"
#include "tests/support/paradox_writer.h"

namespace older_import_kill_test {

using namespace kalvo;

constexpr int kOlderDocuments = 4000;
constexpr int kOlderLinesPerDocument = 5;

class OlderImportKillTest : public test::KilledServerTest
{
protected:
    void SetUp() override
    {
        KilledServerTest::SetUp();
        test::WriteOlderDataSet(older_.path());
        writeManyDocuments();
    }

    // The documents and lines that make the import take a while.
    void writeManyDocuments()
    {
        QList<QVariantList> documents, lines;
        for (int id = 1; id <= kOlderDocuments; ++id) {
            documents.append({id, QString("%1").arg(id, 6, 10, QChar('0')), "销售单", 0, id * 1.5, "配镜", "说明"});
            for (int line = 0; line < kOlderLinesPerDocument; ++line)
                lines.append({(id - 1) * kOlderLinesPerDocument + line + 1, id, 1, 0.1 * line});
        }
        using test::Alpha, test::Double, test::Long, test::Memo;
        test::WriteParadoxTable(older_.filePath("maincheck.db"),
                                {Long("id"), Alpha("number"), Alpha("djtype"), Double("skje"), Double("sfmoney"),
                                 Alpha("use"), Memo("description")},
                                documents);
        test::WriteParadoxTable(older_.filePath("detailcheck.db"),
                                {Long("id"), Long("checkid"), Long("goodsid"), Double("number")}, lines);
    }

    QTemporaryDir older_;
};

TEST_F(OlderImportKillTest, AKilledImportLeavesTheSetAsBeforeOrAsAfter)
{
    expectKillsLeaveBeforeOrAfter("drbeforedata", {older_.path(), "paradox"});
}

} // namespace older_import_kill_test
