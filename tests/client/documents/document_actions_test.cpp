// The actions on listed documents, from the list window on a real server:
// deleting, the bulk audit, the reversal, the header edits, orders and
// templates, each with the rights and the server's replies.

#include "common/replies.h"
#include "tests/client/documents/document_lists_fixture.h"

#include <QTableWidget>

namespace documents_document_actions_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::TFwcheck;
using test::Doc;
using test::ListedIds;
using ui::Button;

using kalvo::reply::kNoRight;

using DocumentActionsTest = test::DocumentListsFixture;

// Row 10 lies below the listed documents but inside the padded grid, so the handlers find a
// current row without a document. Each must then return without a message, a dialog or a change to
// the four stored documents.
TEST_P(DocumentActionsTest, ABlankRowSendsNothingAndOpensNothing)
{
    add({{1, u"进货单"_s}, {2, u"进货单"_s, u"2006-03-10"_s, u"true"_s}, {3, u"进货订单"_s}, {4, u"进货单模板"_s}});
    auto main = loggedIn();
    // Counted after the login, so that the later comparison covers just the dialogs opened by the
    // handlers.
    const qsizetype dialogs = driver_.seen().size();
    using Handler = void (client::TFcheckinfo::*)();
    // Each mode is paired with the buttons tried on its page. They are held as member pointers, so
    // one loop can call them in turn on the same window.
    const QList<std::pair<QString, QList<Handler>>> pages{
        {client::kDraftsMode, {&client::TFcheckinfo::SpeedButton2Click, &client::TFcheckinfo::SpeedButton3Click}},
        {client::kHistoryMode,
         {&client::TFcheckinfo::SpeedButton7Click, &client::TFcheckinfo::SpeedButton8Click,
          &client::TFcheckinfo::SpeedButton28Click, &client::TFcheckinfo::SpeedButton27Click}},
        {client::kOpenPurchaseOrdersMode,
         {&client::TFcheckinfo::SpeedButton10Click, &client::TFcheckinfo::SpeedButton18Click,
          &client::TFcheckinfo::SpeedButton11Click, &client::TFcheckinfo::SpeedButton12Click}},
        {client::kTemplatesMode,
         {&client::TFcheckinfo::SpeedButton22Click, &client::TFcheckinfo::SpeedButton23Click,
          &client::TFcheckinfo::SpeedButton24Click}},
        {client::kDonePurchaseOrdersMode, {&client::TFcheckinfo::SpeedButton25Click}},
    };
    for (const auto &[mode, handlers] : pages) {
        auto window = list(*main, mode);
        window->grid()->setCurrentCell(10, 1);
        for (const Handler handler : handlers)
            (window.get()->*handler)();
    }
    EXPECT_EQ(prompter_.texts(), QStringList());
    EXPECT_EQ(driver_.seen().size(), dialogs);
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM maincheck"_s).size(), 4);
}

TEST_P(DocumentActionsTest, DeletingARetailDraftNeedsTheSalesBillRightAndRemovesTheRow)
{
    // Bills of the fixture's retail customer, which the bulk audit posts.
    const qint64 customer = 9001;
    add({{.id = 1, .kind = u"零售单"_s, .customerid = customer},
         {.id = 2, .kind = u"零售单"_s, .customerid = customer},
         {.id = 3, .kind = u"零售单"_s, .customerid = customer}});
    // The first operator holds a right named after the retail bill and is still refused, because a
    // retail draft goes by the sales bill right. The second operator has that one, and also the
    // two audit rights needed for the bulk audit at the end.
    addOperator(7, u"收银员"_s, u"pw7"_s, u"全部"_s, {{u"零售单录入权限"_s, u"true"_s}});
    addOperator(8, u"开单员"_s, u"pw8"_s, u"全部"_s,
                {{u"销售单录入权限"_s, u"true"_s}, {u"销售单审核权限"_s, u"true"_s}, {u"批量审核权限"_s, u"true"_s}});
    {
        // The inner block destroys the first operator's windows before the second operator logs
        // in.
        auto main = loggedIn(u"收银员"_s, u"pw7"_s);
        auto drafts = list(*main, client::kDraftsMode);
        drafts->SpeedButton3Click();
        EXPECT_EQ(prompter_.texts(), QStringList{kNoRight});
    }
    prompter_.clear();
    auto main = loggedIn(u"开单员"_s, u"pw8"_s);
    auto drafts = list(*main, client::kDraftsMode);
    // Grid rows count from 0, so this is the second document, with id 2.
    drafts->grid()->setCurrentCell(1, 1);
    prompter_.queueAnswer(Button::Yes);
    drafts->SpeedButton3Click();
    EXPECT_EQ(prompter_.texts(), QStringList{client::kDeleteDocumentQuestion});
    EXPECT_EQ(stored(2, u"id"_s), u"(gone)"_s);
    EXPECT_EQ(ListedIds(*drafts), (QStringList{u"1"_s, u"3"_s}));
    // Column 1 shows the line number. After the deletion document 3 has moved up into row 1 and
    // must show 2 there, and the grid is still padded to 16 rows.
    EXPECT_EQ(drafts->grid()->item(1, 1)->text(), u"2"_s) << "numbered anew";
    EXPECT_EQ(drafts->grid()->rowCount(), 16);

    // The bulk audit never sends the deleted draft.
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::Yes);
    drafts->SpeedButton4Click();
    EXPECT_EQ(stored(1, u"ifcheck"_s), u"true"_s) << prompter_.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(3, u"ifcheck"_s), u"true"_s);
}

TEST_P(DocumentActionsTest, ADraftAuditedMeanwhileIsNotDeleted)
{
    add({{1, u"进货单"_s}});
    auto main = loggedIn();
    auto drafts = list(*main, client::kDraftsMode);
    // The draft is audited behind the loaded window, which still lists it. The question is
    // therefore asked as usual, and the refusal comes after the Yes.
    accountSet()->execute(u"UPDATE maincheck SET ifcheck = 'true' WHERE id = 1"_s);
    prompter_.queueAnswer(Button::Yes);
    drafts->SpeedButton3Click();
    EXPECT_EQ(prompter_.texts(), (QStringList{client::kDeleteDocumentQuestion, u"操作失败。"_s}));
    EXPECT_EQ(stored(1, u"ifcheck"_s), u"true"_s);
    EXPECT_EQ(ListedIds(*drafts), QStringList()) << "reloaded: no longer a draft";
}

TEST_P(DocumentActionsTest, TheBulkAuditPassesOverADocumentWhoseQuestionIsAnsweredNo)
{
    // Document 2 belongs to customer 2, whose receivable limit the fixture sets to 10, and its
    // amount is 100. It is the one that raises the receivable question; the purchases before and
    // after it go through.
    add({{1, u"进货单"_s, u"2006-03-01"_s},
         {2, u"批发单"_s, u"2006-03-02"_s, u"false"_s, u"false"_s, 2, 1, 100},
         {3, u"进货单"_s, u"2006-03-03"_s}});
    auto main = loggedIn();
    auto drafts = list(*main, client::kDraftsMode);
    // The answers are used in the order of the prompts: two Yes for the two warnings of the bulk
    // audit, then No for the question about document 2.
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::No);
    drafts->SpeedButton4Click();
    EXPECT_EQ(prompter_.texts(),
              (QStringList{u"全部审核将一次审核所有单据，是否真的审核？"_s, u"请再次确认是否真的全部审核？"_s,
                           u"乙客户的应收款已经超过其应收上限，是否继续发货。"_s}));
    EXPECT_EQ(stored(1, u"ifcheck"_s), u"true"_s);
    EXPECT_EQ(stored(2, u"ifcheck"_s), u"false"_s);
    EXPECT_EQ(stored(3, u"ifcheck"_s), u"true"_s);
    // The list is loaded anew after the run, so the document passed over is the one left.
    EXPECT_EQ(ListedIds(*drafts), QStringList{u"2"_s});
}

// The row is both audited and reversed, so it is listed in the history but cannot be reversed
// again. The refusal must be the one and only text, with no question before it. The test sets no
// current cell, so the action works on the row that loading leaves current.
TEST_P(DocumentActionsTest, AReversedRowIsRefusedBeforeAnyQuestion)
{
    add({{1, u"进货单"_s, u"2006-03-10"_s, u"true"_s, u"true"_s}});
    auto main = loggedIn();
    auto history = list(*main, client::kHistoryMode);
    history->SpeedButton8Click();
    EXPECT_EQ(prompter_.texts(), QStringList{u"此单据已经被冲帐，不能再进行反冲。"_s});
}

// The typed texts hold a quote, which would end an SQL literal if pasted into one, and runs of
// marks that could be mistaken for separators. All three must come back from the database
// character for character.
TEST_P(DocumentActionsTest, TheNumberSummaryAndDescriptionAreStoredExactlyAsTyped)
{
    add({{1, u"进货单"_s, u"2006-03-10"_s, u"true"_s}});
    auto main = loggedIn();
    auto history = list(*main, client::kHistoryMode);
    // The steps are queued before the click because the handler opens its dialogs while it runs:
    // first the choice of what to change, then the form with number, summary and description.
    driver_.then(test::ChooseInDialog(u"r2"_s))
        .then(test::FillDialog(u"修改单据编号"_s, {u"O'Brien|^|x"_s, u"摘要 '; drop"_s, u"说明=^=&^&"_s}));
    history->SpeedButton28Click();
    EXPECT_EQ(stored(1, u"number"_s), u"O'Brien|^|x"_s);
    EXPECT_EQ(stored(1, u"zy"_s), u"摘要 '; drop"_s);
    EXPECT_EQ(stored(1, u"description"_s), u"说明=^=&^&"_s);
    EXPECT_EQ(test::Cell(*history, 0, u"单据编号"_s), u"O'Brien|^|x"_s);

    // The choice window is replaced by a fixed result with one chosen row of id 7. Choosing r1
    // opens it for employees, and the id it returns must end up in agentid, while ChooseMode shows
    // what the window was asked for.
    fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"true"_s}, {u"ChosenRows"_s, uR"([{"id":"7"}])"_s}});
    driver_.then(test::ChooseInDialog(u"r1"_s));
    history->SpeedButton28Click();
    EXPECT_EQ(stored(1, u"agentid"_s), u"7"_s);
    EXPECT_EQ(opened_.first().field(u"ChooseMode"), u"员工选择"_s);
}

// "修改单据" is offered to exactly the operators whose correction the
// database lets through: an entry right of the document's own kind, the
// document within his store and kind of sale. To any other the refusal is
// shown and nothing is asked.
TEST_P(DocumentActionsTest, TheCorrectionIsOfferedToThoseTheDatabaseLetsCorrect)
{
    add({{1, u"进货单"_s, u"2006-03-10"_s, u"true"_s}});
    auto db = accountSet();
    db->execute(u"INSERT INTO store (id, number, name) VALUES (2, 'S02', '二号店')"_s);
    // The document moves to the second store. Operator 9 has the entry right but is bound to 总店,
    // so he falls outside; operator 8 has the same right and no store set for him, and may correct
    // it.
    db->execute(u"UPDATE maincheck SET chstoreid = 2, jhstoreid = 2 WHERE id = 1"_s);
    addOperator(7, u"营业员"_s, u"pw7"_s, u"零售"_s, {{u"销售单录入权限"_s, u"true"_s}});
    addOperator(8, u"采购员"_s, u"pw8"_s, QString(), {{u"进货单录入权限"_s, u"true"_s}});
    addOperator(9, u"总店采购"_s, u"pw9"_s, QString(), {{u"进货单录入权限"_s, u"true"_s}});
    db->execute(u"UPDATE userinfo SET store = '总店' WHERE id IN (7, 9)"_s);
    const struct {
        QString user;
        QString password;
        QString refusal; // empty: corrected
    } cases[] = {
        {u"营业员"_s, u"pw7"_s, kNoRight},
        {u"总店采购"_s, u"pw9"_s, reply::OutsideStore(u"总店"_s)},
        {u"采购员"_s, u"pw8"_s, QString()},
    };
    for (const auto &c : cases) {
        const std::string who = c.user.toStdString();
        auto main = loggedIn(c.user, c.password);
        auto history = list(*main, client::kHistoryMode);
        // Texts and dialogs are counted from here, after the login and the loading of the list, so
        // that the checks below see just what the click causes.
        prompter_.clear();
        const qsizetype dialogs = driver_.seen().size();
        // Steps are queued for the permitted operator alone. In a refused case no dialog opens,
        // and the steps would be left waiting for the next one.
        if (c.refusal.isEmpty())
            driver_.then(test::ChooseInDialog(u"r2"_s)).then(test::FillDialog(u"修改单据编号"_s, {c.user, {}, {}}));
        history->SpeedButton28Click();
        EXPECT_EQ(prompter_.texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal}) << who;
        EXPECT_EQ(driver_.seen().size() > dialogs, c.refusal.isEmpty()) << who;
        // The operator's name is typed in as the document number, so a stored number equal to it
        // proves that this operator's correction went through, and a different one that the
        // refusal changed nothing.
        EXPECT_EQ(stored(1, u"number"_s) == c.user, c.refusal.isEmpty()) << who;
    }
}

// Each operator holds a single right, without any entry right for the kind of document. That right
// must be enough to open the document, save it and delete it.
TEST_P(DocumentActionsTest, TheTemplateAndOrderRightsAloneEditAndDeleteThem)
{
    add({{1, u"进货单模板"_s}, {2, u"进货订单"_s}});
    addOperator(7, u"模板员"_s, u"pw7"_s, u"全部"_s, {{u"业务模板管理权限"_s, u"true"_s}});
    addOperator(8, u"采购员"_s, u"pw8"_s, u"全部"_s, {{u"进货订货收货权限"_s, u"true"_s}});
    const QList<std::tuple<QString, QString, QString, QString>> cases{
        {u"模板员"_s, u"pw7"_s, client::kTemplatesMode, u"进货单录入"_s},
        {u"采购员"_s, u"pw8"_s, client::kOpenPurchaseOrdersMode, u"进货订单录入"_s}};
    for (const auto &[user, password, mode, entryName] : cases) {
        const std::string what = mode.toStdString();
        auto main = loggedIn(user, password);
        auto window = list(*main, mode);
        QString opened;
        // The step runs inside the double click, while the entry window is open. The cast to a
        // reference throws if another kind of dialog has opened, so a wrong window cannot pass
        // unnoticed.
        driver_.then([&opened](QDialog &dialog) {
            auto &entry = dynamic_cast<TFwcheck &>(dialog);
            opened = entry.entryName();
            entry.saveDraft();
        });
        window->StringGrid1DblClick();
        EXPECT_EQ(opened, entryName) << what;
        const qint64 id = ListedIds(*window).value(0).toLongLong();
        // Saving puts the logged-in operator into runner, which shows that the save reached the
        // stored document and was accepted.
        EXPECT_EQ(stored(id, u"runner"_s), user) << what << " " << prompter_.texts().join(u'|').toStdString();
        prompter_.clear();
        prompter_.queueAnswer(Button::Yes);
        // The two pages have their own delete buttons: 23 for templates and 18 for purchase
        // orders.
        mode == client::kTemplatesMode ? window->SpeedButton23Click() : window->SpeedButton18Click();
        EXPECT_EQ(stored(id, u"id"_s), u"(gone)"_s) << what << " " << prompter_.texts().join(u'|').toStdString();
        EXPECT_EQ(ListedIds(*window), QStringList()) << what;
    }
}

// Generating a document from an order and flagging the order as done are separate steps. The first
// leaves the order in the open list, and the second moves it to the executed ones.
TEST_P(DocumentActionsTest, ADocumentFromAnOrderStaysADraftAndTheOrderStaysOpenUntilFlagged)
{
    add({{1, u"进货订单"_s}});
    // The login date lies in March 2006, the range that list() asks for.
    auto main = loggedIn(u"超级用户"_s, test::kTestPassword, u"2006-03-20"_s);
    auto orders = list(*main, client::kOpenPurchaseOrdersMode);
    QString opened;
    // The step reads the window's name and saves nothing itself, so the draft counted below does
    // not come from a save made here.
    driver_.then([&opened](QDialog &dialog) { opened = dynamic_cast<TFwcheck &>(dialog).entryName(); });
    prompter_.queueAnswer(Button::Yes);
    orders->SpeedButton11Click();
    EXPECT_EQ(opened, u"进货单录入"_s);
    EXPECT_EQ(ListedIds(*list(*main, client::kDraftsMode)).size(), 1) << "the new draft";
    // Showing the window again reloads it from the database, so the check does not rest on rows
    // read before the document was made.
    orders->FormShow();
    EXPECT_EQ(ListedIds(*orders), QStringList{u"1"_s});

    prompter_.queueAnswer(Button::Yes);
    orders->SpeedButton12Click();
    EXPECT_EQ(ListedIds(*orders), QStringList());
    EXPECT_EQ(ListedIds(*list(*main, client::kDonePurchaseOrdersMode)), QStringList{u"1"_s});
}

// The operator is limited to retail and has the sales entry right. Opening the wholesale draft
// fails on his kind of sale, and making a purchase from the order fails on the missing right.
TEST_P(DocumentActionsTest, RefusalsOfScopeAndOfTheGeneratorsOpenNothing)
{
    add({{1, u"批发单"_s}, {2, u"进货订单"_s}});
    addOperator(7, u"零售员"_s, u"pw7"_s, u"零售"_s, {{u"销售单录入权限"_s, u"true"_s}});
    auto main = loggedIn(u"零售员"_s, u"pw7"_s);
    const qsizetype dialogs = driver_.seen().size();
    // The window is a temporary that lives until the end of this statement, long enough for the
    // click.
    list(*main, client::kDraftsMode)->SpeedButton2Click();
    EXPECT_EQ(prompter_.texts(), QStringList{u"对不起，您没有批发的权限。"_s});
    prompter_.clear();
    prompter_.queueAnswer(Button::Yes);
    list(*main, client::kOpenPurchaseOrdersMode)->SpeedButton11Click();
    // The text at index 0 is the question answered with Yes; the refusal follows it as the second
    // text.
    EXPECT_EQ(prompter_.texts().value(1), kNoRight);
    EXPECT_EQ(driver_.seen().size(), dialogs) << "no entry window";
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM maincheck"_s).size(), 2);
}

// Runs each test once per engine in kAllEngines, with EngineTestName naming the instances.
INSTANTIATE_TEST_SUITE_P(Engines, DocumentActionsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace documents_document_actions_test
