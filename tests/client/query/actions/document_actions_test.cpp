// The document actions of the query window on a real server: the
// corrections of 经营历程查询, the drafts of 业务草稿查询, the drafts made from
// 库存下限报警 and 应收单据查询; the database read back after each action.

#include "client/documents/audit_exchange.h"
#include "client/query/actions/query_actions.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/tfquery.h"
#include "client/core/login_state.h"
#include "common/replies.h"
#include "tests/client/documents/document_lists_fixture.h"
#include "tests/client/query/window_recorder.h"
#include "tests/client/screenshot.h"

#include <QMessageBox>
#include <QToolButton>

namespace actions_document_actions_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using test::Doc;
using ui::Button;

using kalvo::reply::kNoRight;

// The engine of a DocumentWindow: the mode of each common run noted, then run.
class NotingEngine : public client::QueryEngine
{
public:
    NotingEngine(client::QueryContext &context, client::QueryView &view, const client::QueryOperations &operations,
                 QStringList &runs)
        : QueryEngine(context, view, operations, [](const QString &) { return true; }), runs_(runs)
    {}
    void RunCommonQuery(const QString &mode) override
    {
        // Noted before the run starts, so the mode is in the list even if the query itself fails.
        runs_ << mode;
        QueryEngine::RunCommonQuery(mode);
    }

private:
    QStringList &runs_;
};

// The query window without widgets, running its real queries, whose windows
// and dialogs record and answer as scripted.
class DocumentWindow : public client::HeadlessQueryWindow, public test::WindowRecorder
{
public:
    DocumentWindow(client::RemoteData &server, db::Connection &health, db::Connection &scratch,
                   client::LoginState login, const client::QueryOperations &operations, const QString &kind)
        : HeadlessQueryWindow(server, health, scratch, std::move(login), operations, kind),
          engine_(*this, *this, operations, runs)
    {}
    // Actions that run the list again ask the window for its engine, so they get the noting one
    // and their runs land in runs.
    client::QueryEngine &engine() override { return engine_; }
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        return recordWindow(window, fields);
    }
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override
    {
        recordDialog(mode, defaults);
        // A mode without a scripted answer gives an empty list.
        return answers.value(mode);
    }
    QHash<QString, QStringList> answers; // of each dialog mode
    QStringList runs;                    // the modes of the common runs

    // Reads column 0 from row 1 on, below the captions, and stops at the first empty cell. The ids
    // are those on display, which may lag behind the database.
    QStringList listedIds()
    {
        QStringList ids;
        for (int row = 1; !grid().cell(0, row).isEmpty(); ++row)
            ids << grid().cell(0, row);
        return ids;
    }

private:
    // Declared after runs because it holds a reference to it; members are destroyed in reverse
    // order, so the engine goes first.
    NotingEngine engine_;
};

class QueryDocumentActions : public test::DocumentListsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and only then are the actions installed into
        // operations_, where run() finds them.
        DocumentListsFixture::SetUp();
        client::InstallQueryActions(operations_);
    }

    // The window of `kind` for `user`, logged in, its list run once (the
    // document lists for March 2006, every receivable, every store and class).
    std::unique_ptr<DocumentWindow> window(const QString &kind, const QString &user = kalvo::kSuperUser,
                                           const QString &password = test::kTestPassword)
    {
        // The login is kept in main_, so opening a second window in the same test replaces the
        // login of the first.
        main_ = loggedIn(user, password);
        auto window =
            std::make_unique<DocumentWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(),
                                             client::LoginState{user, u"2026-12-14"_s, {}, {}}, operations_, kind);
        // The low stock list is run without a period; the other kinds get the first and last day
        // of March 2006.
        if (kind != u"库存下限报警")
            window->conditions = {{1, u"2006-03-01"_s}, {2, u"2006-03-31"_s}};
        if (kind == u"应收单据查询")
            window->conditions.insert(4, u"true"_s);
        window->engine().RunCommonQuery(client::kPlainRun);
        // The first run is taken out again, so runs holds only those that an action caused.
        window->runs.clear();
        return window;
    }

    // The operation must be installed, since the result of find() is used without a check.
    void run(DocumentWindow &window, const QString &operation) { operations_.find(operation)->run(window, window, {}); }

    // The clerk has just the rights passed in, which lets a test leave out exactly the one it is
    // about.
    void addClerk(const QMap<QString, QString> &rights) { addOperator(7, u"店员"_s, u"pw7"_s, u"全部"_s, rights); }

    // The condition is joined to the statement as it stands, so it has to be complete SQL with its
    // own quotes.
    int count(const QString &where)
    {
        return int(accountSet()->query(u"SELECT id FROM maincheck WHERE "_s + where).size());
    }

    client::QueryOperations operations_;
    std::unique_ptr<client::TFmain> main_;
};

TEST_P(QueryDocumentActions, AReversedRowIsRefusedBeforeAnyQuestionAndTheServerRefusesWithoutTheAuditRight)
{
    add({{1, u"进货单"_s, u"2006-03-10"_s, u"true"_s, u"true"_s}, {2, u"进货单"_s, u"2006-03-11"_s, u"true"_s}});
    addClerk({{u"经营历程查询权限"_s, u"true"_s}});
    auto history = window(u"经营历程查询"_s, u"店员"_s, u"pw7"_s);
    ASSERT_EQ(history->listedIds(), (QStringList{u"1"_s, u"2"_s}));
    // Setting the cell by hand makes the row look reversed whatever the list query returned. No
    // answer is queued, because the refusal has to come before any question.
    history->grid().setCell(1, 1, u"true"_s); // the reversal flag of the first row
    run(*history, u"ReverseDocument"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"此单据已经被冲帐，不能再进行反冲。"_s});

    prompter_.clear();
    history->setCurrentRow(2);
    prompter_.queueAnswer(Button::Yes);
    // Two answers for the two confirmations; the third text is the refusal of the server, since
    // the clerk may see the list but not reverse a document.
    prompter_.queueAnswer(Button::Yes);
    run(*history, u"ReverseDocument"_s);
    EXPECT_EQ(prompter_.texts(),
              (QStringList{u"红字反冲将反算此张单据，是否真的反冲？"_s, u"请再次确认是否真的反冲？"_s, kNoRight}));
    EXPECT_EQ(stored(2, u"ifrollback"_s), u"false"_s);
    // Neither refusal runs the list again.
    EXPECT_EQ(history->runs, QStringList());
}

TEST_P(QueryDocumentActions, TheHeaderEditsStoreTheTextsAsTypedAndTheChosenAgentThenRunTheListAgain)
{
    add({{1, u"进货单"_s, u"2006-03-10"_s, u"true"_s}, {2, u"进货单"_s, u"2006-03-11"_s, u"true"_s}});
    accountSet()->execute(u"INSERT INTO employee (id, number, name) VALUES (2, 'E02', '李四')"_s);
    auto history = window(u"经营历程查询"_s);
    history->setCurrentRow(2);

    // The first dialog chooses what to edit and the second returns the number, zy and description.
    // The quotes and the |^| inside them must reach the database unchanged, neither ending an SQL
    // string nor splitting a field.
    history->answers = {{u"修改单据"_s, {u"修改单据编号"_s}},
                        {u"修改单据编号"_s, {u"O'Brien|^|x"_s, u"it's"_s, u"a'b"_s}}};
    run(*history, u"EditDocumentHeader"_s);
    EXPECT_EQ(history->dialogDefaults_.last(), (QStringList{u"NO0002"_s, QString(), QString()}));
    // Three columns are joined into one text: O'Brien|^|x, it's and a'b.
    EXPECT_EQ(stored(2, u"number"_s) + stored(2, u"zy"_s) + stored(2, u"description"_s), u"O'Brien|^|xit'sa'b"_s);
    EXPECT_EQ(stored(1, u"number"_s), u"NO0001"_s);
    EXPECT_EQ(history->runs, QStringList{client::kPlainRun});

    history->runs.clear();
    history->answers = {{u"修改单据"_s, {u"修改经手人"_s}}};
    // The answer of the chooser window: one row with id 2, the employee inserted above. Document 1
    // must keep agent 1.
    history->windowResult_ = {{u"Selected"_s, u"true"_s}, {u"ChosenRows"_s, uR"([{"id":"2"}])"_s}};
    run(*history, u"EditDocumentHeader"_s);
    EXPECT_EQ(stored(2, u"agentid"_s), u"2"_s);
    EXPECT_EQ(stored(1, u"agentid"_s), u"1"_s);
    EXPECT_EQ(history->runs, QStringList{client::kPlainRun});
    // Running the list again must not lose the row that was edited.
    EXPECT_EQ(history->currentRow(), 2);
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_P(QueryDocumentActions, TheTemplateShowsTheServersTextAndAFailure)
{
    add({{1, u"进货单"_s, u"2006-03-10"_s, u"true"_s}});
    auto history = window(u"经营历程查询"_s);
    prompter_.queueAnswer(Button::Yes);
    // Only one confirmation is needed here, unlike the two for a reversal.
    run(*history, u"MakeTemplate"_s);
    EXPECT_EQ(prompter_.texts().last(), u"当前单据的业务模板已经生成，您可以到业务模板里查看。"_s);
    EXPECT_EQ(count(u"djtype = '进货单模板'"_s), 1);

    prompter_.clear();
    // No document has the id 999, so the server cannot make the template and the general failure
    // text is shown.
    history->grid().setCell(0, 1, u"999"_s);
    prompter_.queueAnswer(Button::Yes);
    run(*history, u"MakeTemplate"_s);
    EXPECT_EQ(prompter_.texts(), (QStringList{u"是否真的根据当前单据生成业务模板？"_s, u"操作失败。"_s}));
    // A template does not change the listed documents, so the list is not run again in either
    // case.
    EXPECT_EQ(history->runs, QStringList());
}

TEST_P(QueryDocumentActions, RetailDraftsNeedTheSalesBillRight)
{
    add({{1, u"零售单"_s}});
    // The clerk gets the right named after the retail bill itself, which is not the one asked for:
    // editing and deleting are both refused, and no window opens.
    addClerk({{u"业务草稿查询权限"_s, u"true"_s}, {u"零售单录入权限"_s, u"true"_s}});
    auto drafts = window(u"业务草稿查询"_s, u"店员"_s, u"pw7"_s);
    run(*drafts, u"EditDraft"_s);
    run(*drafts, u"DeleteDraft"_s);
    EXPECT_EQ(prompter_.texts(), (QStringList{kNoRight, kNoRight}));
    EXPECT_EQ(drafts->calls_, QStringList());

    // Renaming the stored right is enough for the same open window to get through, without a new
    // login.
    accountSet()->execute(u"UPDATE rightinfo SET name = '销售单录入权限' WHERE name = '零售单录入权限'"_s);
    prompter_.clear();
    // The answer Changed makes the action run the list again after the entry window closes.
    drafts->windowResult_ = {{u"Changed"_s, u"true"_s}};
    run(*drafts, u"EditDraft"_s);
    EXPECT_EQ(drafts->calls_, QStringList{u"OpenWindow TFwcheck"_s});
    // The right is that of the sales bill, but the window still opens for the retail entry, on the
    // id of the draft.
    EXPECT_EQ(drafts->openedFields_.last(),
              (QList<QPair<QString, QString>>{
                  {u"EntryName"_s, u"零售单录入"_s}, {u"EntryAction"_s, u"修改"_s}, {u"DocumentId"_s, u"1"_s}}));
    EXPECT_EQ(drafts->runs, QStringList{client::kPlainRun});
    prompter_.queueAnswer(Button::Yes);
    run(*drafts, u"DeleteDraft"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{client::kDeleteDocumentQuestion});
    // The text (gone) is what stored() gives for a row that no longer exists.
    EXPECT_EQ(stored(1, u"id"_s), u"(gone)"_s);
}

TEST_P(QueryDocumentActions, DeletingTheLastRowSelectsTheNewLastRowAndADraftAuditedMeanwhileStays)
{
    add({{1, u"进货单"_s}, {2, u"进货单"_s}, {3, u"进货单"_s}});
    auto drafts = window(u"业务草稿查询"_s);
    // Row 3 is the last one. After its deletion the list ends at row 2, so the selection has to
    // move up to stay on a document.
    drafts->setCurrentRow(3);
    prompter_.queueAnswer(Button::Yes);
    run(*drafts, u"DeleteDraft"_s);
    EXPECT_EQ(drafts->listedIds(), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(drafts->currentRow(), 2);

    prompter_.clear();
    // The draft is audited in the database while the list still shows it, so the action asks its
    // question as usual and the refusal can only come from the server.
    accountSet()->execute(u"UPDATE maincheck SET ifcheck = 'true' WHERE id = 2"_s);
    prompter_.queueAnswer(Button::Yes);
    run(*drafts, u"DeleteDraft"_s);
    // One text is the question and the other the refusal. The wording of the refusal is left open;
    // it only has to differ from the question.
    ASSERT_EQ(prompter_.texts().size(), 2);
    EXPECT_NE(prompter_.texts().last(), client::kDeleteDocumentQuestion); // the server's refusal
    EXPECT_EQ(stored(2, u"ifcheck"_s), u"true"_s);
    EXPECT_EQ(drafts->listedIds(), QStringList{u"1"_s}) << "run again after the refusal";
    EXPECT_EQ(drafts->currentRow(), 1);
}

TEST_P(QueryDocumentActions, AuditAllSkipsTheDraftWhoseLimitQuestionIsAnsweredNo)
{
    // With a limit of 100, the 50 of draft 1 fits, the 80 of draft 2 would make 130 and raises the
    // question, and the 30 of draft 3 then makes 80 and fits. The No skips one draft and does not
    // end the run.
    accountSet()->execute(u"UPDATE customer SET ysuplimit = 100 WHERE id = 2"_s);
    add({{1, u"零售单"_s, u"2006-03-01"_s, u"false"_s, u"false"_s, 2, 1, 50},
         {2, u"零售单"_s, u"2006-03-02"_s, u"false"_s, u"false"_s, 2, 1, 80},
         {3, u"零售单"_s, u"2006-03-03"_s, u"false"_s, u"false"_s, 2, 1, 30}});
    auto drafts = window(u"业务草稿查询"_s);
    // The first two answers confirm the whole run; the No is for the limit question of draft 2.
    for (const Button answer : {Button::Yes, Button::Yes, Button::No})
        prompter_.queueAnswer(answer);
    run(*drafts, u"AuditAllDrafts"_s);
    EXPECT_EQ(prompter_.texts(),
              (QStringList{u"全部审核将一次审核所有单据，是否真的审核？"_s, u"请再次确认是否真的全部审核？"_s,
                           u"乙客户的应收款已经超过其应收上限，是否继续发货。"_s}));
    EXPECT_EQ(stored(1, u"ifcheck"_s) + stored(2, u"ifcheck"_s) + stored(3, u"ifcheck"_s), u"truefalsetrue"_s);
    // The list is run again at the end, so only the skipped draft remains in it.
    EXPECT_EQ(drafts->listedIds(), QStringList{u"2"_s});
}

TEST_P(QueryDocumentActions, AuditAllAnsweringTheOpeningQuestionYesRepeatsThatDraftWithYes)
{
    // With this setting on, auditing a draft raises the opening question; answering Yes sends the
    // same draft again, this time with the consent.
    accountSet()->execute(u"UPDATE systemset SET f_value = 'true' WHERE mkey = '期初建帐'"_s);
    add({{1, u"进货单"_s}});
    auto drafts = window(u"业务草稿查询"_s);
    for (const Button answer : {Button::Yes, Button::Yes, Button::Yes})
        prompter_.queueAnswer(answer);
    run(*drafts, u"AuditAllDrafts"_s);
    ASSERT_EQ(prompter_.texts().size(), 3);
    // Only a part is compared, because the text shown may hold more than the question.
    EXPECT_TRUE(prompter_.texts().last().contains(client::kOpeningQuestion));
    EXPECT_EQ(stored(1, u"ifcheck"_s), u"true"_s);

    prompter_.clear();
    // With an empty list even the confirmations are left out, so no answer needs to be queued.
    run(*drafts, u"AuditAllDrafts"_s); // nothing listed any more
    EXPECT_EQ(prompter_.texts(), QStringList());
}

// Answers No to every question after picturing `window` with the question over it.
class QuestionPicture : public ui::ScriptedPrompter
{
public:
    // The window is kept by reference and must outlive the prompter.
    QuestionPicture(QWidget &window, QString name) : window_(window), name_(std::move(name)) {}
    // Returns No whatever buttons are offered, so the action under test cannot go on.
    ui::Button ask(const QString &text, const QString &caption, ui::Icon, const QList<ui::Button> &,
                   ui::Button) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, &window_);
        // show() does not wait for the user as exec() would, so the test carries on; the box goes
        // away when the function returns.
        box.show();
        test::SaveScreenshot(window_, box, name_);
        asked << text;
        return ui::Button::No;
    }
    QStringList asked;

private:
    QWidget &window_;
    QString name_;
};

// Uses the real TFquery with its widgets instead of DocumentWindow, so the click passes through
// the button of the bar itself.
TEST_P(QueryDocumentActions, AuditAllOnScreenAsksBeforeItAudits)
{
    add({{1, u"零售单"_s}, {2, u"进货单"_s}});
    main_ = loggedIn();
    client::RegisterQueryWindows(windows_, operations_);
    client::TFquery drafts(*main_, windows_, operations_, {u"业务草稿查询"_s});
    drafts.show();
    // The list has to be run before the loop looks for the button, as a run puts the bar on the
    // panel.
    drafts.RunCommonTab();
    QuestionPicture question(drafts, u"action_audit_all.png"_s);
    // Takes the place of the current prompter until the end of the test; question is declared
    // before it and so outlives it.
    ui::ScopedPrompter shown(question);
    // Hidden buttons with the same caption are passed over. findChildren returns a list of its
    // own, so a click that changes the panel does not disturb the loop.
    for (QToolButton *button : drafts.findChild<QWidget *>(u"Panel2"_s)->findChildren<QToolButton *>())
        if (button->text() == u"全部审核(&A)"_s && button->isVisible())
            button->click();
    // The No to the first question ends the action: the second confirmation is not asked, and both
    // drafts stay unaudited.
    EXPECT_EQ(question.asked, QStringList{u"全部审核将一次审核所有单据，是否真的审核？"_s});
    EXPECT_EQ(count(u"ifcheck = 'false'"_s), 2) << "answered No, nothing audited";
}

class QueryAutomaticDocuments : public QueryDocumentActions
{
protected:
    // Goods 3 (/镜片) and 4 (/镜架) below their lower limit of 10 by 6 and 4, 5 (/设备) by 1.
    void addLowStock()
    {
        auto db = accountSet();
        // The last column is the lower limit. Against the stock inserted next, the shortfalls are
        // 10 - 4 = 6 for goods 3, 10 - 6 = 4 for goods 4 and 1 - 0 = 1 for goods 5.
        db->execute(u"INSERT INTO goods (id, number, name, class, jhprice, downlimit) VALUES "
                    "(3, 'L01', '镜片A', '/镜片', 2, 10), (4, 'F01', '镜架A', '/镜架', 5, 10), "
                    "(5, 'S01', '设备A', '/设备', 1, 1)"_s);
        db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES "
                    "(2, 1, 3, 4, 0), (3, 1, 4, 6, 0), (4, 1, 5, 0, 0)"_s);
        takeIds(u"goods"_s, 5);
        takeIds(u"storegoods"_s, 4);
    }

    // goods id × quantity of the lines of each draft of `kind`, drafts in id order.
    QStringList drafts(const QString &kind)
    {
        // One text per draft with its lines in goods order, so 4x4 is a draft with a single line
        // of four pieces of goods 4. A draft with several lines would have them joined by commas.
        QStringList found;
        auto db = accountSet();
        for (const db::Row &header : db->query(u"SELECT id FROM maincheck WHERE djtype = ? ORDER BY id"_s, {kind})) {
            QStringList lines;
            for (const db::Row &line :
                 db->query(u"SELECT goodsid, number FROM detailcheck WHERE checkid = ? ORDER BY goodsid"_s,
                           {header.value(0)}))
                lines << line.text(0) + u'x' + QString::number(line.number(1));
            found << lines.join(u',');
        }
        return found;
    }
};

TEST_P(QueryAutomaticDocuments, TheLowStockListMakesDraftsPerGroupWithTheShortfalls)
{
    addLowStock();
    struct Maker {
        QString operation, kind, question, done;
    };
    // Both makers start from the same list and differ only in the kind of draft and the wording.
    const QList<Maker> makers{
        {u"MakePurchaseOrders"_s, u"进货单"_s,
         u"系统将根据库存下限报警的商品及商品的类别自动生成进货单。请确认是否让系统自动生成进货单？"_s,
         u"系统自动生成的进货单已放入业务草稿中。"_s},
        {u"MakeTransfers"_s, u"同价调拨单"_s,
         u"系统将根据库存下限报警的商品及商品的类别自动生成同价调拨单。请确认是否让系统自动生成同价调拨单？"_s,
         u"系统自动生成的同价调拨单已放入业务草稿中。"_s},
    };
    auto alarm = window(u"库存下限报警"_s);
    ASSERT_EQ(alarm->listedIds().size(), 3);
    for (const Maker &maker : makers) {
        SCOPED_TRACE(maker.operation.toStdString());
        prompter_.clear();
        prompter_.queueAnswer(Button::Yes);
        run(*alarm, maker.operation);
        EXPECT_EQ(prompter_.texts(), (QStringList{maker.question, maker.done}));
        // The three goods belong to three classes, so there are three drafts of one line each,
        // with the shortfall as the quantity. The second maker gets the same numbers because
        // drafts do not change the stock.
        EXPECT_EQ(drafts(maker.kind), (QStringList{u"4x4"_s, u"3x6"_s, u"5x1"_s}));
    }
    EXPECT_EQ(alarm->runs, QStringList());
}

TEST_P(QueryAutomaticDocuments, AnEmptyListCallsNothingAndAFailingMakerSaysSo)
{
    // The window runs its list before addLowStock() is called, so the list is empty although the
    // goods are added later in the test.
    auto alarm = window(u"库存下限报警"_s);
    ASSERT_TRUE(alarm->listedIds().isEmpty());
    run(*alarm, u"MakePurchaseOrders"_s);
    EXPECT_EQ(prompter_.texts(), QStringList());

    // A list without the shortfall column `tznumber`: the maker fails.
    addLowStock();
    // An id set by hand gets the action past its check for an empty list; the data set opened next
    // has only the id, so the maker has no shortfall to read.
    alarm->grid().setCell(0, 1, u"3"_s);
    alarm->dataSet(1).open(u"select id from goods where id=3"_s);
    prompter_.queueAnswer(Button::Yes);
    run(*alarm, u"MakeTransfers"_s);
    ASSERT_EQ(prompter_.texts().size(), 2);
    EXPECT_EQ(prompter_.texts().last(), u"操作失败。"_s);
    // A failing maker must leave no draft behind.
    EXPECT_EQ(drafts(u"同价调拨单"_s), QStringList());
}

TEST_P(QueryAutomaticDocuments, AReceiptDraftIsOpenedOnItsIdEveryTime)
{
    add({{1, u"零售单"_s, u"2006-03-10"_s, u"true"_s, u"false"_s, 2, 1, 50}});
    auto receivables = window(u"应收单据查询"_s);
    ASSERT_EQ(receivables->listedIds(), QStringList{u"1"_s});
    // The second round shows that a receipt already drafted for the same document is not looked
    // for: a new draft is made each time.
    for (int time = 0; time < 2; ++time) {
        prompter_.queueAnswer(Button::Yes);
        run(*receivables, u"MakeReceipt"_s);
    }
    const db::RowSet receipts =
        accountSet()->query(u"SELECT id, ysdjid FROM maincheck WHERE djtype = '收款单' ORDER BY id"_s);
    ASSERT_EQ(receipts.size(), 2);
    // ysdjid is 1 in both receipts, which joined gives 11.
    EXPECT_EQ(receipts[0].text(1) + receipts[1].text(1), u"11"_s);
    // The entry window must open on the newest receipt, not on the one from the first round.
    EXPECT_EQ(receivables->openedFields_.last(),
              (QList<QPair<QString, QString>>{{u"EntryName"_s, u"收款单录入"_s},
                                              {u"EntryAction"_s, u"修改"_s},
                                              {u"DocumentId"_s, receipts[1].text(0)}}));

    EXPECT_EQ(prompter_.texts().size(), 2); // the two questions only
}

TEST_P(QueryAutomaticDocuments, TheServersRefusalOfAReceiptIsShownAsItComes)
{
    add({{1, u"零售单"_s, u"2006-03-10"_s, u"true"_s, u"false"_s, 2, 1, 50}});
    // The right to enter receipts alone is not enough for the server to make the draft.
    addClerk({{u"收款单录入权限"_s, u"true"_s}});
    auto receivables = window(u"应收单据查询"_s, u"店员"_s, u"pw7"_s);
    // The cell is filled by hand so that the action has a document id, whatever the run of this
    // clerk has listed.
    receivables->grid().setCell(0, 1, u"1"_s);
    prompter_.queueAnswer(Button::Yes);
    run(*receivables, u"MakeReceipt"_s);
    EXPECT_EQ(prompter_.texts().last(), kNoRight);
    // After a refusal no entry window is opened.
    EXPECT_EQ(receivables->calls_, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryDocumentActions, testing::ValuesIn(test::kAllEngines), test::EngineTestName);
// A derived fixture needs its own instantiation. The tests written for the base class are not
// repeated by it.
INSTANTIATE_TEST_SUITE_P(Engines, QueryAutomaticDocuments, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace actions_document_actions_test
