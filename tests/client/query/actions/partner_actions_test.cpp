// The partner actions of the query window on a real server: the due dates
// and limits of 应收应付查询, the due dates and received marks of
// 应收单据查询, each on the list as its query shows it, and the bulk SMS
// through the server's fake gateway. The database is read back after each.

#include "client/query/actions/partner_actions.h"
#include "client/query/actions/query_actions.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/result_grid.h"
#include "common/replies.h"
#include "platform/sms/fake_sms_gateway.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"
#include "tests/client/query/window_recorder.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QFile>
#include <memory>

namespace partner_actions_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;
using ui::Button;

const QString kTerms = u"往来期限"_s;
const QString kLimits = u"往来限额"_s;
const QString kDueDate = u"单据应收期限"_s;
const QString kSmsText = u"短信群发内容"_s;

// The query window without widgets whose dialogs answer as scripted.
class ActionWindow : public HeadlessQueryWindow, public test::WindowRecorder
{
public:
    using HeadlessQueryWindow::HeadlessQueryWindow;
    // The recorder hands back the scripted answer and notes what the action put before the user:
    // the opening goes into calls_ as "ShowDialog " plus the mode, the offered values go into
    // dialogDefaults_.
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override
    {
        return recordDialog(mode, defaults);
    }
};

class PartnerActionsTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The engine is picked here because the base fixture is built before SetUp runs; the check
    // that may skip the test waits for SetUp. Installing the actions fills the registry in which
    // act() looks them up by name.
    PartnerActionsTest() : ShellFixture(test::UsableEngine(GetParam())) { InstallQueryActions(operations_); }

    // Three partners; 丙 has no name, so the lists that need one leave it out.
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto db = accountSet();
        // The partners start with equal terms and limits, so after an action a row that differs
        // shows whom it touched.
        db->execute(u"INSERT INTO customer (id, number, name, class, ystime, yftime, ysuplimit, yfuplimit) VALUES "
                    "(1, 'K01', '甲', '/批发客户', '2026-01-31', '2026-02-28', 100, 200), "
                    "(2, 'K02', '乙', '/批发客户', '2026-01-31', '2026-02-28', 100, 200), "
                    "(3, 'K03', '', '/批发客户', '2026-01-31', '2026-02-28', 100, 200)"_s);
    }

    // Logs in first, because the window is built from the login of main_. The query isn't run
    // here; a test calls runList() for that.
    void open(const QString &kind)
    {
        main_ = loggedIn();
        window_ = std::make_unique<ActionWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(), main_->login(),
                                                 operations_, kind);
    }
    // The list as "查询(&Q)" shows it, the cursor on `row`.
    void runList(int row = 1)
    {
        window_->engine().RunCommonTab();
        // Row 0 of the grid holds the captions, so the results start at row 1.
        window_->setCurrentRow(row);
    }
    void act(const QString &operation)
    {
        // Drops the messages of earlier actions, so texts() afterwards speaks of this one. Tests
        // queue their button answers before act(), so those have to outlast this call. The
        // window's calls_ and dialogDefaults_ are not reset here and go on growing through a test.
        prompter_.clear();
        operations_.find(operation)->run(*window_, *window_, {});
    }
    // Reads down the column of that caption and stops at the first row whose column 0, the id, is
    // empty. Blank rows below the results are therefore left out: with 甲 and 乙 listed it returns
    // two cells, however many rows the grid has.
    QStringList column(const QString &caption) const
    {
        const ResultGrid &grid = window_->grid();
        QStringList cells;
        for (int row = 1; row < grid.gridRows() && !grid.cell(0, row).isEmpty(); ++row)
            cells << grid.cell(grid.lastColumnOf(caption), row);
        return cells;
    }
    // `columns` of every row of `table`, "|"-joined, in id order.
    QStringList stored(const QString &table, const QString &columns)
    {
        QStringList rows;
        // The sort ties a position in the result to an id. Without it an engine may return updated
        // rows in another order, and the comparisons by position would fail.
        const db::RowSet set = accountSet()->query(u"SELECT %1 FROM %2 ORDER BY id"_s.arg(columns, table));
        for (const db::Row &row : set) {
            QStringList cells;
            for (qsizetype i = 0; i < set.columnCount(); ++i)
                cells << row.text(i);
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the window goes before the login and the
    // operations it was built with. Keep it declared last.
    QueryOperations operations_;
    std::unique_ptr<TFmain> main_;
    std::unique_ptr<ActionWindow> window_;
};

TEST_P(PartnerActionsTest, TermsOfOnePartnerAndEmptiedDates)
{
    open(u"应收应付查询"_s);
    runList(2);
    // The answers are the receivable date, the payable date and whether the whole list is meant.
    // "false" keeps the change to the row under the cursor, here 乙 in row 2.
    window_->dialogAnswers_ = {QString(), QString(), u"false"_s};
    act(u"SetAccountTerms"_s);
    EXPECT_EQ(window_->calls_, QStringList{u"ShowDialog 往来期限"_s});
    EXPECT_EQ(window_->dialogDefaults_, (QList<QStringList>{{u"2026-01-31"_s, u"2026-02-28"_s}}));
    // An emptied date may come back as NULL or as an empty text; coalesce makes both read as
    // empty, so the test accepts either.
    EXPECT_EQ(stored(u"customer"_s, u"coalesce(ystime,''), coalesce(yftime,'')"_s),
              (QStringList{u"2026-01-31|2026-02-28"_s, u"|"_s, u"2026-01-31|2026-02-28"_s}));
    EXPECT_EQ(column(u"应收期限"_s), (QStringList{u"2026-01-31"_s, QString()}));
    EXPECT_EQ(column(u"应付期限"_s), (QStringList{u"2026-02-28"_s, QString()}));
    EXPECT_EQ(window_->currentRow(), 2) << "the selection stays";
}

TEST_P(PartnerActionsTest, TheWholeListChangesTheListedPartnersOnly)
{
    open(u"应收应付查询"_s);
    runList();
    ASSERT_EQ(column(u"客商全名"_s), (QStringList{u"甲"_s, u"乙"_s})) << "丙 has no name";
    // The apostrophe would end an SQL text that was not escaped. Reading it back unchanged shows
    // that the answer is stored as text, in a date field that takes it as it is.
    window_->dialogAnswers_ = {u"2027-03-31"_s, u"O'Hara"_s, u"true"_s};
    act(u"SetAccountTerms"_s);
    EXPECT_EQ(stored(u"customer"_s, u"ystime, yftime"_s),
              (QStringList{u"2027-03-31|O'Hara"_s, u"2027-03-31|O'Hara"_s, u"2026-01-31|2026-02-28"_s}));
    EXPECT_EQ(column(u"应付期限"_s), (QStringList{u"O'Hara"_s, u"O'Hara"_s}));

    // Limits are parsed as numbers before they are stored and shown, so "1e3" comes back as 1000
    // in the database and in the cells.
    window_->dialogAnswers_ = {u"1e3"_s, u"0.5"_s, u"true"_s};
    act(u"SetCreditLimits"_s);
    EXPECT_EQ(stored(u"customer"_s, u"ysuplimit, yfuplimit"_s),
              (QStringList{u"1000|0.5"_s, u"1000|0.5"_s, u"100|200"_s}));
    EXPECT_EQ(column(u"应收上限"_s), (QStringList{u"1000"_s, u"1000"_s})) << "shortest decimal text";
    EXPECT_EQ(column(u"应付上限"_s), (QStringList{u"0.5"_s, u"0.5"_s}));
}

TEST_P(PartnerActionsTest, AHiddenColumnIsNeitherReadNorWritten)
{
    open(u"应收应付查询"_s);
    runList();
    ResultGrid &grid = window_->grid();
    // Columns are found by their caption in row 0, so renaming it hides 应付期限 from the action while
    // the old cells stay below. Those cells then show whether the action wrote to a column it
    // should no longer find.
    grid.setCell(grid.lastColumnOf(u"应付期限"), 0, u"备注"_s); // the column chooser took it away
    window_->dialogAnswers_ = {u"2027-03-31"_s, u"2027-04-30"_s, u"false"_s};
    act(u"SetAccountTerms"_s);
    EXPECT_EQ(window_->dialogDefaults_, (QList<QStringList>{{u"2026-01-31"_s, QString()}}));
    // The answer still reaches the database. What is skipped is the cell: its value isn't offered
    // as a default, and it keeps 2026-02-28.
    EXPECT_EQ(stored(u"customer"_s, u"yftime"_s).first(), u"2027-04-30"_s);
    EXPECT_EQ(column(u"备注"_s).first(), u"2026-02-28"_s);

    // A row without an id opens nothing; the limits' answers must be numbers.
    window_->setCurrentRow(3);
    // Two partners are listed, so row 3 is the first blank one. The count of calls stays at 1,
    // from the terms dialog above.
    act(u"SetCreditLimits"_s);
    EXPECT_EQ(window_->calls_.size(), 1);
    window_->setCurrentRow(1);
    // A parser that stops at the first odd character would read 12 here. The answer has to be a
    // number as a whole, and one bad answer leaves the stored limit at 100.
    window_->dialogAnswers_ = {u"12abc"_s, u"0"_s, u"false"_s};
    act(u"SetCreditLimits"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"请输入数字。"_s});
    EXPECT_EQ(stored(u"customer"_s, u"ysuplimit"_s).first(), u"100"_s);
}

// A retail sale of 200 to 甲 that nothing has paid, ready to be audited.
void AddRetailDraft(db::Connection &db)
{
    db.execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '总店')"_s);
    db.execute(u"INSERT INTO goods (id, number, name, unit) VALUES (1, 'A01', '商品A', '个')"_s);
    db.execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES (1, 1, 1, 100, 1000)"_s);
    // 200 is due and 0 is paid, so the sale leaves 200 open against a receivable limit of 100. The
    // detail row below agrees with it: 2 pieces at 100 make 200.
    db.execute(
        u"INSERT INTO maincheck (id, number, djtype, rq, ifcheck, ifrollback, customerid, jhstoreid, chstoreid, "
        "cjmoney, sfmoney, zy) VALUES (1, 'NO0001', '零售单', '2026-12-10', 'false', 'false', 1, 1, 1, 200, 0, '')"_s);
    db.execute(u"INSERT INTO detailcheck (id, checkid, goodsid, number, price, je, sfnumber) "
               "VALUES (1, 1, 1, 2, 100, 200, 2)"_s);
    // Deleting first leaves exactly one row for this key, whether or not the account set came with
    // one.
    db.execute(u"DELETE FROM systemset WHERE mkey = '期初建帐'"_s);
    db.execute(
        u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (99001, '期初建帐', '是否为期初建帐阶段', 'false')"_s);
}

TEST_P(PartnerActionsTest, AReceivableLimitOfZeroLetsTheSaleThroughWithoutAQuestion)
{
    AddRetailDraft(*accountSet());
    open(u"应收应付查询"_s);
    runList();
    const QStringList audit{u"零售单"_s, u"1"_s, u"审核"_s, QString()};
    // 200 open is above the limit of 100, so the call answers with a question in place of "true".
    // The document is not audited by this, which is why the same call can be made again below.
    EXPECT_EQ(data_.call(u"shcheck"_s, audit), u"甲的应收款已经超过其应收上限，是否继续发货。"_s);

    // Zero means no limit. Compared as a plain number, 200 would exceed 0 and the question would
    // come again.
    window_->dialogAnswers_ = {u"0"_s, u"0"_s, u"false"_s};
    act(u"SetCreditLimits"_s);
    EXPECT_EQ(stored(u"customer"_s, u"ysuplimit, yfuplimit"_s).first(), u"0|0"_s);
    EXPECT_EQ(column(u"应收上限"_s).first(), u"0"_s);
    EXPECT_EQ(data_.call(u"shcheck"_s, audit), u"true"_s);
}

class ReceivableActionsTest : public PartnerActionsTest
{
protected:
    // Four audited sales: 1 to 3 open, 4 received in full (not listed).
    void SetUp() override
    {
        // A skip inside the base SetUp returns from that function alone. Without the IsSkipped()
        // check this one would go on to use an engine that isn't available.
        PartnerActionsTest::SetUp();
        if (IsSkipped())
            return;
        auto db = accountSet();
        // Document n is worth 100 × n, so a received amount tells which document it belongs to.
        // Number 2 goes to 乙, the others to 甲; number 4 has 400 received of 400. The rows must
        // exist before runList() below reads them.
        for (const int id : {1, 2, 3, 4})
            db->execute(
                u"INSERT INTO maincheck (id, number, djtype, rq, ifcheck, ifrollback, customerid, cjmoney, "
                "sfmoney, skje, ysrq) VALUES (?, ?, '批发单', '2026-12-01', 'true', 'false', ?, ?, 0, ?, '2026-12-31')"_s,
                {id, u"NO%1"_s.arg(id), id == 2 ? 2 : 1, 100 * id, id == 4 ? 400 : 0});
        open(u"应收单据查询"_s);
        runList();
    }
};

TEST_P(ReceivableActionsTest, TheDueDateOfOneOrOfTheListedDocuments)
{
    ASSERT_EQ(column(u"往来单位"_s), (QStringList{u"甲"_s, u"乙"_s, u"甲"_s}));
    window_->setCurrentRow(2);
    // Two answers here: the date, and whether the whole list is meant.
    window_->dialogAnswers_ = {u"2027-01-15"_s, u"false"_s};
    act(u"SetDueDate"_s);
    EXPECT_EQ(window_->dialogDefaults_, (QList<QStringList>{{u"2026-12-31"_s}}));
    EXPECT_EQ(stored(u"maincheck"_s, u"ysrq"_s),
              (QStringList{u"2026-12-31"_s, u"2027-01-15"_s, u"2026-12-31"_s, u"2026-12-31"_s}));
    EXPECT_EQ(column(u"应收期限"_s), (QStringList{u"2026-12-31"_s, u"2027-01-15"_s, u"2026-12-31"_s}));

    // The list joins the partner: the whole list goes by its ids, without an error.
    window_->dialogAnswers_ = {QString(), u"true"_s};
    act(u"SetDueDate"_s);
    EXPECT_EQ(prompter_.texts(), QStringList());
    // Document 4 is not in the list, so it keeps its date although it belongs to 甲, a listed
    // partner.
    EXPECT_EQ(stored(u"maincheck"_s, u"coalesce(ysrq,'')"_s),
              (QStringList{QString(), QString(), QString(), u"2026-12-31"_s}));
    EXPECT_EQ(column(u"应收期限"_s), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(window_->currentRow(), 2);
}

TEST_P(ReceivableActionsTest, TheServersRefusalLeavesTheDueDateAndTheCells)
{
    window_->dialogAnswers_ = {u"2027-02-30"_s, u"false"_s}; // no such day: the server refuses it
    // The cells may change only once the server has accepted the update. Filled earlier, the list
    // would show 2027-02-30 over a stored 2026-12-31.
    act(u"SetDueDate"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kFailed});
    EXPECT_EQ(stored(u"maincheck"_s, u"ysrq"_s).first(), u"2026-12-31"_s);
    EXPECT_EQ(column(u"应收期限"_s).first(), u"2026-12-31"_s);
}

TEST_P(ReceivableActionsTest, AMarkedDocumentIsReceivedInFullAndLeavesTheList)
{
    window_->setCurrentRow(2);
    const int partnerColumn = window_->grid().lastColumnOf(u"往来单位");
    // A planted text serves as the sign of a new run: the query would overwrite it with 甲. It sits
    // in row 1, away from the marked row 2.
    window_->grid().setCell(partnerColumn, 1, u"未重新查询"_s);
    prompter_.queueAnswer(Button::No);
    act(u"MarkReceived"_s);
    EXPECT_EQ(prompter_.shown().size(), 1);
    EXPECT_EQ(prompter_.shown().first().caption, u"确认"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"请确认是否真的把当前选中的应收单据标记为已收款？"_s});
    EXPECT_EQ(stored(u"maincheck"_s, u"skje"_s), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"400"_s}));
    EXPECT_EQ(window_->grid().cell(partnerColumn, 1), u"未重新查询"_s) << "not run again";

    prompter_.queueAnswer(Button::Yes);
    act(u"MarkReceived"_s);
    // The received amount becomes the document's full 200. With nothing left open it drops out of
    // the list when the query runs again.
    EXPECT_EQ(stored(u"maincheck"_s, u"skje"_s), (QStringList{u"0"_s, u"200"_s, u"0"_s, u"400"_s}));
    EXPECT_EQ(column(u"单据编号"_s), (QStringList{u"NO1"_s, u"NO3"_s})) << "run again";
    EXPECT_EQ(column(u"往来单位"_s).first(), u"甲"_s);
}

// A suite derived from another does not inherit its tests, and parameters are given per suite, so
// both need a line of their own.
INSTANTIATE_TEST_SUITE_P(Engines, PartnerActionsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);
INSTANTIATE_TEST_SUITE_P(Engines, ReceivableActionsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace partner_actions_test
