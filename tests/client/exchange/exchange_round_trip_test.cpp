// A branch and its head office, each a server with a client beside it
// sharing its data folder: the branch's export window packs its partners,
// case records and documents, and the head office's import window brings
// the archive into its own books.

#include "client/exchange/exchange_windows.h"
#include "client/exchange/import_frame.h"
#include "client/exchange/tffdtozb.h"
#include "platform/dialup/fake_dial_up.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/inserted_row.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>

namespace exchange_round_trip_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// One site's client: its settings name the site's server, its data folder is the server's.
struct SiteClient {
    // The trust file and client.ini both lie in the folder given, so each site needs a folder of
    // its own.
    SiteClient(const test::TestServer &server, const QString &folder)
        : store(folder + u"/client.ini"_s, QSettings::IniFormat),
          data(server.dataFolder(), remote::TrustStore::OnFirstUse(folder + u"/known_servers"_s))
    {
        store.setValue(u"port"_s, QString::number(server.port()));
    }

    // The order of these members matters: settings is built on store, so store has to come first
    // and is destroyed after it.
    QSettings store;
    client::ClientSettings settings{store};
    client::Tdata data;
};

// The rows of `sql` as texts joined by "|", sorted.
QStringList QueryTexts(db::Connection &db, const QString &sql)
{
    // Sorting makes the result independent of the order in which an engine returns rows.
    // Duplicates are kept, so a row imported twice shows up as a difference.
    QStringList rows;
    const db::RowSet set = db.query(sql);
    for (const db::Row &row : set) {
        QStringList cells;
        for (qsizetype column = 0; column < set.columnCount(); ++column)
            cells << row.text(column);
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

// The server of the shell fixture plays the branch. The head office gets a second server inside
// the test, on the same engine.
class ExchangeRoundTripTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The base is built before SetUp can check for the engine, so the parameter goes through
    // UsableEngine first.
    ExchangeRoundTripTest() : ShellFixture(test::UsableEngine(GetParam()))
    {
        client::RegisterExchangeWindows(windows_, [] { return std::make_unique<dialup::FakeDialUp>(); });
    }

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    std::unique_ptr<client::TFmain> logIn(SiteClient &site)
    {
        // The answers are queued before the start-up that asks for them, in the order of the
        // dialogs: first the log-in, then the work date.
        driver_.then(test::LogInAs(u"超级用户"_s, test::kTestPassword)).then(test::ConfirmWorkDate(u"2026-12-14"_s));
        auto main = std::make_unique<client::TFmain>(site.data, site.settings, windows_);
        EXPECT_TRUE(startUp(*main));
        return main;
    }

    // The branch's books: two partners, a case record, audited documents with lines, and an order.
    void branchBooks()
    {
        auto db = accountSet();
        const qint64 store = test::InsertRow(*db, u"store"_s, {{u"name"_s, u"东门分店"_s}});
        // Stands in for the window that picks a store and answers with the row just inserted, its
        // id filled into the JSON.
        fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"true"_s},
                                   {u"ChosenRows"_s, u"[{\"id\":\"%1\",\"name\":\"东门分店\"}]"_s.arg(store)}});
        // The name carries punctuation that a careless text format could take for separators, so
        // it tests that names survive the trip unchanged.
        const qint64 odd = test::InsertRow(*db, u"customer"_s, {{u"number"_s, u"P1"_s}, {u"name"_s, u"喆 %|^=&"_s}});
        const qint64 plain = test::InsertRow(*db, u"customer"_s, {{u"number"_s, u"P2"_s}, {u"name"_s, u"乙"_s}});
        test::InsertRow(*db, u"customerbl"_s,
                        {{u"customerid"_s, odd}, {u"number"_s, u"P1"_s}, {u"name"_s, u"喆 %|^=&"_s}});
        // Documents F1 to F4 are dated 2026-12-01 to 2026-12-04. F1 and F3 belong to the odd
        // partner, F2 and F4 to the plain one, and F4 is the order. Each gets one line with its
        // own number as quantity, so mixed-up lines would be noticed.
        for (int i = 1; i <= 4; ++i) {
            const qint64 document = test::InsertRow(*db, u"maincheck"_s,
                                                    {{u"number"_s, u"F%1"_s.arg(i)},
                                                     {u"djtype"_s, i == 4 ? u"销售订单"_s : u"批发单"_s},
                                                     {u"rq"_s, u"2026-12-0%1"_s.arg(i)},
                                                     {u"customerid"_s, i % 2 ? odd : plain},
                                                     {u"ifcheck"_s, u"true"_s},
                                                     {u"ifrollback"_s, u"false"_s}});
            test::InsertRow(*db, u"detailcheck"_s,
                            {{u"checkid"_s, document}, {u"number"_s, double(i)}, {u"price"_s, 2.5}});
        }
    }

    QTemporaryDir archives_;
    QTemporaryDir headOfficeFolder_;
};

// Partners are compared by number, not by id, since the two books may number their rows
// differently. The inner joins drop a document that lost its partner or its lines, so a broken
// link shows as a missing row.
const QString kDocuments = u"SELECT m.number, m.djtype, m.rq, c.number, d.number, d.price FROM maincheck m "
                           u"JOIN customer c ON c.id = m.customerid JOIN detailcheck d ON d.checkid = m.id"_s;
const QString kPartnerRows = u"SELECT number, name FROM customer"_s;
const QString kRecords = u"SELECT number, name FROM customerbl"_s;

TEST_P(ExchangeRoundTripTest, TheBranchWindowsArchiveArrivesThroughTheHeadOfficeWindow)
{
    branchBooks();
    const QString archive = archives_.filePath(u"branch.bck"_s);
    {
        // The block closes the branch's window and client before the head office starts. Only the
        // archive file and the branch's books are used afterwards.
        SiteClient branchSite(server_, clientFolder_.filePath(u"branch"_s));
        auto branch = logIn(branchSite);
        client::TFfdtozb window(*branch, std::make_unique<dialup::FakeDialUp>());
        window.show();
        window.SpeedButton6Click();
        // Only buttons not yet checked are clicked, because a click on a checked box would clear
        // it.
        for (const char *control : {"CheckBox1", "RadioButton4", "CheckBox6", "RadioButton12", "RadioButton2"})
            if (auto *button = window.findChild<QAbstractButton *>(QString::fromLatin1(control)); !button->isChecked())
                button->click();
        // Queued before the click, which asks for the file name while it runs.
        prompter_.queueFileName(archive);
        window.SpeedButton4Click();
        ASSERT_EQ(prompter_.texts(), QStringList{u"数据导出完成。"_s});
    }

    test::TestServer headOfficeServer(test::UsableEngine(GetParam()));
    SiteClient headOfficeSite(headOfficeServer, headOfficeFolder_.path());
    auto headOffice = logIn(headOfficeSite);
    // Removes the export's message, so that the texts below are the import's alone.
    prompter_.clear();
    prompter_.queueFileName(archive);
    client::TFgetfddata window(*headOffice, std::make_unique<dialup::FakeDialUp>());
    window.show();
    window.SpeedButton4Click();
    EXPECT_EQ(prompter_.texts(), QStringList{u"分店的数据已完全导入系统。"_s});
    // A completed import deletes the archive it read.
    EXPECT_FALSE(QFile::exists(archive));

    // The head office's books are opened directly through its server's account set, past the
    // client, so the comparison sees what was really stored.
    const auto set = headOfficeServer.app().settings().enabledAccountSet();
    db::Connection headOfficeBooks(headOfficeServer.app().settings().accountSetConnection(set->code));
    auto branchBooks = accountSet();
    EXPECT_EQ(QueryTexts(headOfficeBooks, kPartnerRows), QueryTexts(*branchBooks, kPartnerRows));
    EXPECT_EQ(QueryTexts(headOfficeBooks, kRecords), QueryTexts(*branchBooks, kRecords));
    EXPECT_EQ(QueryTexts(headOfficeBooks, kDocuments), QueryTexts(*branchBooks, kDocuments));
    // Two empty results would also be equal. Four rows, one for each document with its single
    // line, show that all of them arrived, the order included.
    EXPECT_EQ(QueryTexts(headOfficeBooks, kDocuments).size(), 4);
}

// Runs the whole trip once for each engine, with both sites on the same one.
INSTANTIATE_TEST_SUITE_P(Engines, ExchangeRoundTripTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace exchange_round_trip_test
