// dcalldata, fdtozb and dckqdata: the table files they write into the out
// folder, the last-id rows that find new rows, the lines and partners of the
// chosen documents and case records, and the rights they need.

#include "common/replies.h"
#include "platform/secrets/passwords.h"
#include "tests/server/exchange/exchange_fixture.h"

namespace exports_test {

using namespace kalvo;

// These are the mkey values under which systemset holds the last-id rows. fdtozb keeps its rows in
// the first group and dcalldata in the second, so the progress of one export never shows up in the
// other.
const QString kBranchGroup = "分店导出数据到总部";
const QString kHeadOfficeGroup = "导出公司数据";

class ExportsTest : public test::ExchangeTest
{
protected:
    // `where` is spliced into the statement as it stands, so values belong in `params`. The ORDER
    // BY makes the result directly comparable with the id list read from a table file.
    QList<qint64> Ids(const QString &table, const QString &where = "1 = 1", const QVariantList &params = {})
    {
        QList<qint64> ids;
        for (const db::Row &row : Rows("SELECT id FROM " + table + " WHERE " + where + " ORDER BY id", params))
            ids << row.integer(0);
        return ids;
    }
    QString Marker(const QString &group, const QString &name)
    {
        return Text("SELECT f_value FROM systemset WHERE mkey = ? AND name = ?", {group, name});
    }
    // This only updates: when the marker row does not exist yet, nothing changes and no error
    // appears. Tests therefore run an export with its options off first, which creates the rows.
    void SetMarker(const QString &group, const QString &name, qint64 id)
    {
        Execute("UPDATE systemset SET f_value = ? WHERE mkey = ? AND name = ?", {QString::number(id), group, name});
    }
    // A document of `partner` (0: none) dated `date`, with one line; answers its id.
    qint64 AddDocument(qint64 partner, const QString &date = "2026-01-05")
    {
        QVariantMap header{{"djtype", "批发单"}, {"rq", date}, {"number", "D"}};
        // Partner 0 leaves customerid out of the row altogether instead of storing a zero, which
        // is how the tests get a document without a partner.
        if (partner)
            header.insert("customerid", partner);
        const qint64 id = AddRow("maincheck", header);
        AddRow("detailcheck", {{"checkid", id}, {"number", 1.0}});
        return id;
    }
    void AddDocuments(int count, qint64 partner)
    {
        // One transaction holds all the inserts. Each document is two rows, so a thousand of them
        // would otherwise mean some two thousand separate commits on each engine.
        db_->begin();
        for (int i = 0; i < count; ++i)
            AddDocument(partner);
        db_->commit();
    }
};

TEST_P(ExportsTest, TheFirstExportCreatesItsMarkersAndTakesEveryNewRow)
{
    const qint64 partner = AddRow("customer", {{"name", "甲"}});
    AddRow("customerbl", {{"customerid", partner}, {"jcrq", "2026-01-05"}});
    AddDocument(partner);
    // In these tests fdtozb's options start with a "|", which leaves the first field empty, while
    // dcalldata's start with the first option. Here partners, case records and documents are all
    // asked for, which is why four files appear: the documents bring their lines along.
    EXPECT_EQ(Call("fdtozb", {"|checkbox1=true|RadioButton5=true|checkbox6=true|RadioButton13=true|RadioButton1=true"}),
              "true");
    // A "0" proves that the row was created, and also that it did not move although rows with
    // higher ids were just written.
    for (const QString name : {"最后一个客商的标识", "最后一个客户病历的标识", "最后一张业务单据的标识"})
        EXPECT_EQ(Marker(kBranchGroup, name), "0") << name.toStdString();
    EXPECT_EQ(outFiles(), QStringList({"customer.db", "customerbl.db", "detailcheck.db", "maincheck.db"}));
    EXPECT_EQ(idsIn("customer.db"), Ids("customer"));
    EXPECT_EQ(idsIn("customerbl.db"), Ids("customerbl"));
    EXPECT_EQ(idsIn("maincheck.db"), Ids("maincheck"));
    EXPECT_EQ(idsIn("detailcheck.db"), Ids("detailcheck"));
    EXPECT_EQ(outFile("maincheck.db").table, "maincheck");

    EXPECT_EQ(Call("dcalldata", {"checkbox1=false"}), "true");
    // Even a call that exports no partners sets up all seven of the head office's markers, each
    // starting at 0, so that a later export of new rows has a value to start from.
    EXPECT_EQ(Count("systemset", "mkey = ? AND f_value = '0'", {kHeadOfficeGroup}), 7);
}

TEST_P(ExportsTest, ANewRowsExportSendsTheLastRowAgain)
{
    AddRow("customer", {{"name", "甲"}});
    // The marker will name the middle one of three partners. The export takes ids from the marker
    // upwards, the marker's own row included: with ids 1, 2, 3 and the marker at 2 it sends 2 and
    // 3, and leaves out 1.
    const qint64 last = AddRow("customer", {{"name", "乙"}});
    const qint64 later = AddRow("customer", {{"name", "丙"}});
    // With its option off this writes no partners. It is called for the marker row it creates,
    // which SetMarker can then update.
    ASSERT_EQ(Call("fdtozb", {"|checkbox1=false"}), "true");
    SetMarker(kBranchGroup, "最后一个客商的标识", last);
    EXPECT_EQ(Call("fdtozb", {"|checkbox1=true|RadioButton5=true"}), "true");
    EXPECT_EQ(idsIn("customer.db"), QList<qint64>({last, later}));
    EXPECT_EQ(Marker(kBranchGroup, "最后一个客商的标识"), QString::number(last))
        << "the client advances it, never the export";
}

TEST_P(ExportsTest, WithEveryOptionOffOnlyTheHeadOfficeWritesItsTrees)
{
    EXPECT_EQ(Call("dcalldata", {"checkbox1=false|checkbox2=false|RadioButton9=false"}), "true");
    EXPECT_EQ(outFiles(), QStringList{"t_blob.db"});
    // The trees go out whole whatever the options say, so the file must hold as many rows as the
    // table.
    EXPECT_EQ(outFile("t_blob.db").rows.size(), Count("t_blob"));
    clearOutFolder();
    EXPECT_EQ(Call("fdtozb", {"|checkbox1=false"}), "true");
    EXPECT_EQ(outFiles(), QStringList());
}

// Up to 1000 chosen documents list their lines and partners; from 1001 on every line and partner goes.
TEST_P(ExportsTest, From1001DocumentsEveryLineAndPartnerGoes)
{
    const qint64 otherPartner = AddRow("customer", {{"name", "旧客户"}});
    const qint64 oldDocument = AddDocument(otherPartner);
    const qint64 partner = AddRow("customer", {{"name", "新客户"}});
    AddDocuments(1000, partner);
    ASSERT_EQ(Call("fdtozb", {"|checkbox1=false"}), "true");
    // The export includes the row the marker names, so a marker at oldDocument would choose 1001
    // documents and cross the limit. One higher, it starts at the first of the 1000 new ones.
    SetMarker(kBranchGroup, "最后一张业务单据的标识", oldDocument + 1);

    const QString documentsOnly = "|RadioButton1=true";
    ASSERT_EQ(Call("fdtozb", {documentsOnly}), "true");
    EXPECT_EQ(idsIn("maincheck.db").size(), 1000);
    // At exactly 1000 the lists still apply: the old document's line and its partner stay out.
    EXPECT_EQ(idsIn("detailcheck.db"), Ids("detailcheck", "checkid > ?", {oldDocument}));
    EXPECT_EQ(idsIn("customer.db"), QList<qint64>{partner});

    // The folder is emptied because a customer.db left from the first call would be merged into,
    // and the next checks could then not tell which call had written a row.
    clearOutFolder();
    AddDocument(partner);
    ASSERT_EQ(Call("fdtozb", {documentsOnly}), "true");
    // Only the lines and partners widen. The documents file still holds just the 1001 chosen ones,
    // without the old document, although that document's line and partner now travel along.
    EXPECT_EQ(idsIn("maincheck.db").size(), 1001);
    EXPECT_EQ(idsIn("detailcheck.db"), Ids("detailcheck"));
    EXPECT_EQ(idsIn("customer.db"), Ids("customer"));
}

TEST_P(ExportsTest, ThePartnerMergeKeepsReplacesOrLeavesCustomerDb)
{
    const qint64 kept = AddRow("customer", {{"name", "甲"}});
    const qint64 replaced = AddRow("customer", {{"name", "乙"}});
    AddRow("customerbl", {{"customerid", replaced}, {"jcrq", "2026-01-05"}});
    ASSERT_EQ(Call("fdtozb", {"|checkbox1=true|RadioButton4=true"}), "true");
    // The name changes in the account set only. From here on "乙" in customer.db means the row is
    // the one written before, and "乙二" means it was written again.
    Execute("UPDATE customer SET name = '乙二' WHERE id = ?", {replaced});

    // Documents without partners leave the file as it was; their lines file is written even when empty.
    AddDocument(0);
    ASSERT_EQ(Call("fdtozb", {"|RadioButton1=true"}), "true");
    EXPECT_EQ(idsIn("customer.db"), QList<qint64>({kept, replaced}));
    EXPECT_EQ(outFile("customer.db").rows[1].text(u"name"), "乙");
    // No document is dated in 2027, so the choice is empty. The lines file must exist all the same
    // and carry its columns, because the imports refuse documents that come without it.
    ASSERT_EQ(Call("fdtozb", {"|RadioButton3=true|edit1=2027-01-01|edit2=2027-12-31"}), "true");
    EXPECT_EQ(outFile("detailcheck.db").rows.size(), 0);
    EXPECT_EQ(outFile("detailcheck.db").rows.columnIndex(u"checkid") >= 0, true);

    // The case records' partners replace the rows of the same id and keep the others.
    ASSERT_EQ(Call("fdtozb", {"|checkbox6=true|RadioButton13=true"}), "true");
    const db::TableFile merged = outFile("customer.db");
    ASSERT_EQ(merged.rows.size(), 2);
    EXPECT_EQ(merged.rows[0].integer(u"id"), kept);
    EXPECT_EQ(merged.rows[1].text(u"name"), "乙二");

    // Without a file to merge into, the partners are written anew.
    clearOutFolder();
    // Here the case records are chosen by period instead. Both ends are the record's own date, so
    // a period of a single day must find it.
    ASSERT_EQ(Call("fdtozb", {"|checkbox6=true|RadioButton14=true|edit4=2026-01-05|edit5=2026-01-05"}), "true");
    EXPECT_EQ(idsIn("customer.db"), QList<qint64>{replaced});
}

TEST_P(ExportsTest, OptionKeysMatchInAnyCaseAndValuesOnlyAsTrue)
{
    AddRow("customer", {{"name", "甲"}});
    // Writing customer.db takes both the checkbox and one of its radio buttons; either alone
    // writes nothing and still answers "true". The keys may be in any case, but the value "True"
    // does not count as set.
    const struct {
        QString options;
        bool written;
    } cases[] = {
        {"|CheckBox1=true|RadioButton4=true", true},
        {"|CHECKBOX1=true|radiobutton4=true", true},
        {"|checkbox1=True|RadioButton4=true", false},
        {"|checkbox1=true", false},
        {"|RadioButton4=true", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options.toStdString());
        // Without this, the file of an earlier case would make a later one look written.
        clearOutFolder();
        EXPECT_EQ(Call("fdtozb", {c.options}), "true");
        EXPECT_EQ(outFiles().contains("customer.db"), c.written);
    }
}

TEST_P(ExportsTest, PeriodsIncludeBothEndsAndTheirTextsAreBound)
{
    QList<qint64> signIns;
    for (const QString date : {"2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04"})
        signIns << AddRow("timebook", {{"rq", date}, {"qdtime", "08:00:00"}});
    // The sign-ins lie on four successive days, so 03-02 to 03-03 must give the second and third,
    // and equal ends give that one day. In the last case the quote and the OR would match every
    // row if the text became part of the statement; bound as a value it is only compared, and
    // finds none.
    const struct {
        QString range;
        QList<qint64> ids;
    } cases[] = {
        {"x|2026-03-02|2026-03-03", {signIns[1], signIns[2]}},
        {"x|2026-03-04|2026-03-04", {signIns[3]}},
        {"x|2026-03-05|2026-03-09", {}},
        {"x|2026-03-01' OR '1'='1|2026-03-01", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range.toStdString());
        EXPECT_EQ(Call("dckqdata", {c.range}), "true");
        EXPECT_EQ(idsIn("timebook.db"), c.ids);
    }
    // With the second date missing the call answers "false" instead of taking the period as open.
    EXPECT_EQ(Call("dckqdata", {"x|2026-03-01"}), "false");

    // The same rule for documents: the first is dated on the last day of the period and must be
    // included, the second falls three days after it.
    const qint64 inside = AddDocument(0, "2026-03-02");
    AddDocument(0, "2026-03-05");
    ASSERT_EQ(Call("fdtozb", {"|RadioButton3=true|edit1=2026-03-01|edit2=2026-03-02"}), "true");
    EXPECT_EQ(idsIn("maincheck.db"), QList<qint64>{inside});
}

TEST_P(ExportsTest, OperatorsGoWithTheirPasswordHashesOnly)
{
    const auto clerk = Operator("张三", "库存查询权限=true");
    // This puts a readable password where a hash belongs. The export must send that operator with
    // an empty password, while the others keep their hashes.
    Execute("UPDATE userinfo SET f_password = 'plain' WHERE name = ?", {"张三"});
    ASSERT_EQ(Call("dcalldata", {"checkbox5=true"}), "true");
    const db::TableFile operators = outFile("userinfo.db");
    ASSERT_EQ(operators.rows.size(), Count("userinfo"));
    for (const db::Row &row : operators.rows) {
        SCOPED_TRACE(row.text(u"name").toStdString());
        if (row.text(u"name") == "张三")
            EXPECT_EQ(row.text(u"f_password"), "");
        else
            EXPECT_TRUE(secrets::IsPasswordHash(row.text(u"f_password")));
    }
    // checkbox5 alone brings the operators' rights as well, in a file of their own.
    EXPECT_EQ(idsIn("userright.db"), Ids("userright"));
}

// A failure at the last step leaves no file half written: the files the set
// was copying are gone, those written row by row before it are whole.
TEST_P(ExportsTest, AFailedExportLeavesNoHalfFile)
{
    AddDocument(AddRow("customer", {{"name", "甲"}}));
    // dcalldata writes the trees whatever the options are, so with the table gone every option
    // below can be carried out before the call fails.
    db_->executeDirect("DROP TABLE t_blob");
    EXPECT_EQ(
        Call("dcalldata", {"checkbox1=true|RadioButton1=true|checkbox2=true|RadioButton3=true|checkbox3=true|"
                           "RadioButton5=true|checkbox4=true|RadioButton7=true|checkbox5=true|RadioButton10=true"}),
        "false");
    // Whatever is left in the folder must bear a final .db name and open as a table file. Which
    // files remain may differ between the engines.
    for (const QString &file : outFiles()) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(file.endsWith(".db"));
        EXPECT_NO_THROW(outFile(file));
    }
    // The missing maincheck.db is checked on SQLite alone; on other engines the loop above is the
    // whole requirement.
    if (GetParam() == db::Engine::SQLite) {
        EXPECT_FALSE(outFiles().contains("maincheck.db")) << "the set's copies go in place only after the last step";
    }
}

TEST_P(ExportsTest, EachExportNeedsItsRight)
{
    const struct {
        QString method;
        QString args;
        QString right;
    } cases[] = {
        {"dcalldata", "checkbox1=false", "导出数据给分店"},
        {"fdtozb", "|checkbox1=false", "导出数据给总部"},
        {"backup", {}, "数据备份权限"},
    };
    int operators = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method.toStdString());
        // The backup case leaves args as a null string, which becomes a call without arguments. An
        // empty but non-null string would be passed on as one argument.
        const QStringList args = c.args.isNull() ? QStringList() : QStringList{c.args};
        // The counter gives each case operators with names of their own, 无权1 and 有权1, then 无权2 and
        // 有权2. The first holds an unrelated right, so the refusal comes from the missing one and
        // not from having no rights at all.
        const auto without = Operator(QString("无权%1").arg(++operators), "库存查询权限=true");
        EXPECT_EQ(without->call(c.method, args), reply::kNoRight);
        EXPECT_EQ(outFiles(), QStringList());
        const auto holder = Operator(QString("有权%1").arg(operators), c.right + "=true");
        EXPECT_EQ(holder->call(c.method, args), "true");
        // The next case expects an empty folder after its refused call, so the files of this
        // permitted one have to go.
        clearOutFolder();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace exports_test
