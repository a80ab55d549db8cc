// Packages carried between two sites: the export on this test's server, its
// out folder packed into an archive and unpacked into the peer's in folder,
// the import there. A branch's package arrives at its head office with every
// column as the branch holds it, but for what the import changes: the ids,
// the partners named by number, the partners' balances, the documents
// unaudited (orders apart) and the lines under their new documents. A head
// office's package gives its branch the same goods, stores and staff, and
// operators who log in with their head-office passwords.

#include "platform/archive/backup_file.h"
#include "platform/db/data_folder.h"
#include "tests/server/exchange/exchange_fixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace round_trip_test {

using namespace kalvo;

// Balance columns of customer that the branch's import sets to 0: the branch test leaves them out
// of its row comparison and then checks them one by one. The names are in lower case, as Rows
// matches column names in that form.
const QStringList kPartnerBalances{"ysmoney",   "yfmoney",   "xfmoney",   "jf",
                                   "qcysmoney", "qcyfmoney", "qcxfmoney", "qcjf"};

// Two servers stand for two sites: the one of ExchangeTest, which exports, and peer_, which
// imports. Tests fill the first through AddRow, export, call Carry, import through peerAdmin_ and
// compare db_ with peerDb_, so both databases are read directly and not through the protocol.
class RoundTripTest : public test::ExchangeTest
{
protected:
    void SetUp() override
    {
        // A skip inside the base SetUp returns from that function alone, so it is asked for here.
        // Without the check a peer would be started for a test that is not to run.
        ExchangeTest::SetUp();
        if (IsSkipped())
            return;
        peer_ = std::make_unique<test::TestServer>(peerEngine());
        peerAdmin_ = peer_->logIn();
        const auto set = peer_->app().settings().enabledAccountSet();
        peerDb_ = std::make_unique<db::Connection>(peer_->app().settings().accountSetConnection(set->code));
    }

    // Called from SetUp, when the object is fully built, so a derived fixture's override takes
    // effect. Here the peer runs on the same engine as the exporting server.
    virtual db::Engine peerEngine() const { return GetParam(); }

    // The out folder packed, the archive unpacked into the peer's in folder.
    void Carry()
    {
        // The archive is needed only during this call; the folder goes with it at the end of the
        // scope.
        QTemporaryDir archives;
        const QString archive = archives.filePath("branch.bck");
        QStringList files;
        for (const QString &name : outFiles())
            files << QDir(outFolder()).filePath(name);
        archive::TBackupFile pack;
        ASSERT_TRUE(pack.Backup(files, archive));
        archive::TBackupFile unpack;
        ASSERT_TRUE(unpack.Restore(archive, db::InTempFolder(peer_->dataFolder())));
    }

    // Each row of `table` as "column=value" texts, the columns in `left` left out,
    // `mapped` read through its query, rows sorted.
    static QStringList Rows(db::Connection &db, const QString &table, const QStringList &left,
                            const QString &select = "*")
    {
        // A cell reads like number='P1'. NULL gives number=NULL without quotes and an empty text
        // gives number='', so the two stay distinct in a comparison. Names in `left` must be in
        // lower case, as the column name is lowered before the lookup. Sorting makes the result
        // independent of the order in which the two databases return rows.
        QStringList rows;
        const db::RowSet set = db.query("SELECT " + select + " FROM " + table);
        for (const db::Row &row : set) {
            QStringList cells;
            for (qsizetype column = 0; column < set.columnCount(); ++column) {
                const QString name = set.columns()[column].name.toLower();
                if (left.contains(name))
                    continue;
                const QVariant &value = row.value(column);
                cells << name + (value.isNull() ? QString("=NULL") : "='" + row.text(column) + "'");
            }
            rows << cells.join(',');
        }
        rows.sort();
        return rows;
    }

    std::unique_ptr<test::TestServer> peer_;
    std::unique_ptr<remote::Client> peerAdmin_;
    std::unique_ptr<db::Connection> peerDb_;
};

TEST_P(RoundTripTest, ABranchsPackageArrivesAtItsHeadOfficeAsTheBranchHoldsIt)
{
    // The name holds characters that the calls' own parameters use as separators (| and =) besides
    // other signs, and bp is empty, not NULL. In a double, 0.1 + 0.2 is 0.30000000000000004 and
    // not 0.3, so a value cut to fewer digits on its way would be a different number.
    const qint64 odd = AddRow("customer", {{"number", "P1"}, {"name", "喆 %|^=&"}, {"bp", ""}, {"ysmoney", 30.0}});
    const qint64 plain = AddRow("customer", {{"number", "P2"}, {"name", "乙"}, {"yfmoney", 0.1 + 0.2}});
    AddRow("customerbl", {{"customerid", odd}, {"number", "P1"}, {"name", "喆 %|^=&"}, {"jcrq", "2026-01-05"}});
    // One transaction around the 30 documents and their 60 lines, which spares a commit for each
    // row.
    db_->begin();
    for (int i = 1; i <= 30; ++i) {
        // Documents 10, 20 and 30 are orders, the other 27 are wholesale bills. Odd numbers belong
        // to the first partner and even ones to the second, so a mix-up of partners would show.
        const bool order = i % 10 == 0;
        const qint64 id = AddRow("maincheck", {{"number", QString("F%1").arg(i, 4, 10, QChar('0'))},
                                               {"djtype", order ? "销售订单" : "批发单"},
                                               {"rq", "2026-01-05"},
                                               {"customerid", i % 2 ? odd : plain},
                                               {"cjmoney", i * (0.1 + 0.2)},
                                               {"ifcheck", "true"},
                                               {"ifrollback", "false"},
                                               {"description", i == 1 ? QVariant("一张\n两行的说明") : QVariant()}});
        AddRow("detailcheck", {{"checkid", id}, {"number", double(i)}, {"price", 0.1 + 0.2}});
        // The second line is alike in all 30 documents, so only its link to a document tells one
        // from another; the comparison of lines below reads that link.
        AddRow("detailcheck", {{"checkid", id}, {"number", 1.0}, {"price", 2.5}});
    }
    db_->commit();

    ASSERT_EQ(Call("fdtozb", {"|checkbox1=true|RadioButton4=true|checkbox6=true|RadioButton12=true|RadioButton2=true"}),
              "true");
    Carry();
    ASSERT_EQ(peerAdmin_->call("drfddata"), "true");

    const QStringList partnerLeft = QStringList{"id"} + kPartnerBalances;
    EXPECT_EQ(Rows(*peerDb_, "customer", partnerLeft), Rows(*db_, "customer", partnerLeft));
    // Exactly two rows are expected, the two partners added above, both at 0 although the branch
    // holds 30 in ysmoney for one and about 0.3 in yfmoney for the other.
    for (const QString &balance : kPartnerBalances)
        EXPECT_EQ(Rows(*peerDb_, "customer", {}, balance), QStringList(2, balance + "='0'")) << balance.toStdString();

    // The import gives partners new ids, so customerid cannot be compared between the sites. The
    // partner's number stands in for it, while the raw column, still part of maincheck.*, is
    // dropped through documentLeft.
    const QString byNumber =
        "maincheck.*, (SELECT number FROM customer WHERE customer.id = maincheck.customerid) AS partner";
    const QStringList documentLeft{"id", "customerid", "ifcheck"};
    EXPECT_EQ(Rows(*peerDb_, "maincheck", documentLeft, byNumber), Rows(*db_, "maincheck", documentLeft, byNumber));
    // All 30 documents are audited at the branch. The expected state is worked out there by the
    // query: 'true' for the 3 orders, 'false' for the other 27. The alias ifcheck is needed
    // because Rows puts the column's name into the text.
    EXPECT_EQ(
        Rows(*peerDb_, "maincheck", {}, "ifcheck, djtype"),
        Rows(*db_, "maincheck", {}, "CASE WHEN djtype = '销售订单' THEN 'true' ELSE 'false' END AS ifcheck, djtype"));

    // Document numbers F0001 to F0030 are unique, so naming a line's document by number shows that
    // the line hangs on the right one under its new id.
    const QString lineWithDocument =
        "detailcheck.*, (SELECT number FROM maincheck WHERE maincheck.id = detailcheck.checkid) AS document";
    EXPECT_EQ(Rows(*peerDb_, "detailcheck", {"id", "checkid"}, lineWithDocument),
              Rows(*db_, "detailcheck", {"id", "checkid"}, lineWithDocument));

    const QString recordWithPartner =
        "customerbl.*, (SELECT number FROM customer WHERE customer.id = customerbl.customerid) AS partner";
    EXPECT_EQ(Rows(*peerDb_, "customerbl", {"id", "customerid"}, recordWithPartner),
              Rows(*db_, "customerbl", {"id", "customerid"}, recordWithPartner));
}

TEST_P(RoundTripTest, AHeadOfficesPackageGivesItsBranchItsRecordsAndOperators)
{
    // Made before the export so that the package holds this operator; the login at the end of the
    // test uses the same name on the peer.
    auto clerk = Operator("王五", "");
    AddRow("goods", {{"number", "G1"}, {"name", "喆 %|^=&"}, {"lsprice", 0.1 + 0.2}, {"class", "/镜架"}});
    const qint64 store = AddRow("store", {{"number", "S9"}, {"name", "总店"}});
    AddRow("employee", {{"number", "E9"}, {"name", "张三"}});
    const qint64 goods = Number("SELECT id FROM goods WHERE number = 'G1'");
    AddRow("storegoods", {{"storeid", store},
                          {"goodsid", goods},
                          {"qckcnumber", 5.0},
                          {"qckcmoney", 10.0},
                          {"kcnumber", 5.0},
                          {"kcmoney", 10.0}});

    ASSERT_EQ(Call("dcalldata", {"CheckBox1=true|RadioButton1=true|checkbox2=true|RadioButton3=true|checkbox3=true|"
                                 "RadioButton5=true|checkbox4=true|RadioButton7=true|checkbox5=true|checkbox6=true|"
                                 "RadioButton12=true|RadioButton10=true"}),
              "true");
    Carry();
    ASSERT_EQ(peerAdmin_->call("dralldata"), "true");

    // Nothing is left out here, not even the ids: goods, stores and staff keep their head-office
    // ids, unlike the records of a branch's package.
    for (const QString table : {"goods", "store", "employee"})
        EXPECT_EQ(Rows(*peerDb_, table, {}), Rows(*db_, table, {})) << table.toStdString();
    // As ids are kept, storeid and goodsid can be compared directly, without a detour through
    // numbers.
    EXPECT_EQ(Rows(*peerDb_, "storegoods", {"id"}, "storeid, goodsid, kcnumber"),
              Rows(*db_, "storegoods", {"id"}, "storeid, goodsid, kcnumber"));
    EXPECT_EQ(Rows(*peerDb_, "userinfo", {}, "name"), Rows(*db_, "userinfo", {}, "name"));
    // The login proves what a comparison of names cannot: that the password came along in a form
    // the peer accepts.
    EXPECT_NO_THROW(peer_->logIn("王五", "pw"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RoundTripTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// A branch on SQLite and its head office on PostgreSQL.
class MixedRoundTripTest : public RoundTripTest
{
protected:
    // The test parameter is SQLite, so it says nothing of the PostgreSQL that the peer needs. The
    // requirement has to stand before the base SetUp, which starts the peer.
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(db::Engine::PostgreSQL);
        RoundTripTest::SetUp();
    }
    db::Engine peerEngine() const override { return db::Engine::PostgreSQL; }
};

TEST_P(MixedRoundTripTest, ABranchOnSqliteReachesItsHeadOfficeOnPostgresql)
{
    const qint64 partner = AddRow("customer", {{"number", "P1"}, {"name", "喆"}, {"bp", ""}});
    const qint64 id = AddRow("maincheck", {{"number", "F0001"},
                                           {"djtype", "批发单"},
                                           {"rq", "2026-01-05"},
                                           {"customerid", partner},
                                           {"cjmoney", 0.1 + 0.2}});
    AddRow("detailcheck", {{"checkid", id}, {"number", 2.0}, {"price", 0.1 + 0.2}});
    ASSERT_EQ(Call("fdtozb", {"|checkbox1=true|RadioButton4=true|RadioButton2=true"}), "true");
    Carry();
    ASSERT_EQ(peerAdmin_->call("drfddata"), "true");
    // Lines get new ids and hang on documents with new ids, so both columns differ between the
    // sites.
    const QStringList left{"id", "checkid"};
    EXPECT_EQ(Rows(*peerDb_, "detailcheck", left), Rows(*db_, "detailcheck", left));
    // An empty bp must reach PostgreSQL as an empty text and not as NULL; Rows writes the two
    // differently.
    EXPECT_EQ(Rows(*peerDb_, "customer", {"id"}, "number, name, bp"),
              Rows(*db_, "customer", {"id"}, "number, name, bp"));
}

// Only the exporting side takes its engine from the parameter; the peer's is fixed by peerEngine.
INSTANTIATE_TEST_SUITE_P(Engines, MixedRoundTripTest, testing::Values(db::Engine::SQLite), test::EngineTestName);

} // namespace round_trip_test
