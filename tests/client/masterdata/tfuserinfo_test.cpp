// The operators and their rights on a real server: operators added from the
// staff list once, the super user kept, a password set in the dialog that
// then logs in, the scope stored by the server (a provider write of
// `userinfo` is refused) and shown in the grid; the rights window's tabs,
// its tick and clear of one tab, the rate check and what a save stores.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/rights_list.h"
#include "client/masterdata/tfchoose.h"
#include "client/masterdata/tfqxdefine.h"
#include "client/masterdata/tfuserinfo.h"
#include "client/shell/tfdialog.h"
#include "common/wire_lists.h"
#include "platform/remote/remote_error.h"
#include "tests/client/masterdata/chooser_fixture.h"
#include "tests/client/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>

namespace tfuserinfo_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Column `column` of every row of the operator list.
QStringList Column(const client::ListGrid &grid, int column)
{
    // Filler rows come back as empty strings too, so callers either cut the list with `mid` or
    // search it with `indexOf`.
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << grid.text(r, column);
    return texts;
}

class OperatorsTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The windows are registered with the shell here, before a test body runs. The engine check
    // waits for `SetUp`, because googletest leaves out the body after a skip or a fatal failure
    // there.
    OperatorsTest() : ShellFixture(test::UsableEngine(GetParam())) { client::RegisterMasterDataWindows(windows_); }

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    std::unique_ptr<client::TFmain> start()
    {
        // The staff go in after the login by plain SQL, so they exist as employees but not yet as
        // operators. Tests keep the returned window in a local declared first, because the other
        // windows hold a reference to it and locals are destroyed in reverse order.
        auto main = loggedIn();
        accountSet()->execute(u"INSERT INTO employee (id, number, name) VALUES (1, 'E1', '张三'), (2, 'E2', '李四')"_s);
        return main;
    }

    std::unique_ptr<client::TFuserinfo> operators(client::TFmain &main)
    {
        auto window = std::make_unique<client::TFuserinfo>(main);
        // Shown with `show()` and not run as a modal dialog, so the test keeps control and can
        // call the button handlers itself.
        window->show();
        return window;
    }

    // Chooses the staff member `name` in the chooser that the add opens.
    void chooseStaff(const QString &name)
    {
        // Has to be queued before the add is clicked: the chooser runs inside that click, which
        // returns when the chooser is closed. The name is captured by value because the handler
        // runs after this helper has returned.
        driver_.then([name](QDialog &dialog) {
            auto &chooser = dynamic_cast<client::TFchoose &>(dialog);
            EXPECT_EQ(chooser.windowTitle(), u"员工选择"_s);
            test::GoToRow(*chooser.grid(), u"姓名"_s, name);
            chooser.SpeedButton4Click();
        });
    }

    qint64 addOperator(client::TFmain &main, const QString &number, const QString &name)
    {
        // Goes through the server's own call, as the client does, with number and name in one pipe
        // list. The id is then looked up by name, so a test must not give two operators the same
        // name.
        EXPECT_EQ(main.data().call(u"writeuserinfo"_s, {u"添加"_s, WritePipeList({number, name})}), u"true"_s);
        return accountSet()->query(u"SELECT id FROM userinfo WHERE name = ?"_s, {name}).first().integer(0);
    }

    static void goTo(client::TFuserinfo &window, int row)
    {
        // Column 0 is hidden in this grid, so the current cell is set in column 1. The button
        // handlers under test work on the current row.
        window.grid()->setCurrentIndex(window.model().index(row, 1));
    }

    static int rowOf(const client::TFuserinfo &window, const QString &name)
    {
        // Gives -1 when the name is not in the list. `goTo` would then make an invalid index and
        // leave no row current.
        return int(Column(window.model(), 3).indexOf(name));
    }

    QString scopeOf(qint64 id)
    {
        // Reads the table directly and not the grid, so a scope that was only displayed and not
        // stored is noticed. A scope of store 一店 and sell 批发 reads "一店/批发".
        const db::RowSet rows = accountSet()->query(u"SELECT store, sell FROM userinfo WHERE id = ?"_s, {id});
        return rows.first().text(0) + u'/' + rows.first().text(1);
    }

    // "right=ifhave" of the operator's rows, with the rate of the discount right.
    QStringList rightsOf(qint64 id)
    {
        QStringList rows;
        // The join yields just the rights that have a row for this user: a right never stored is
        // absent, not "=false". The order by `rightinfo.id` keeps comparisons stable, and a rate
        // is added only when there is one, as in "销售打折权限=true 0.85".
        for (const db::Row &row : accountSet()->query(
                 u"SELECT rightinfo.name, userright.ifhave, userright.f_param FROM userright, rightinfo WHERE "
                 "userright.rightid = rightinfo.id AND userright.userid = ? ORDER BY rightinfo.id"_s,
                 {id}))
            rows << row.text(0) + u'=' + row.text(1) + (row.text(2).isEmpty() ? QString() : u' ' + row.text(2));
        return rows;
    }

    qint64 rightsOfClass(const QString &rightClass)
    {
        // The expected number of boxes comes from the server's own list of rights, so the tests
        // hold when rights are added to a class.
        return accountSet()->query(u"SELECT id FROM rightinfo WHERE class = ?"_s, {rightClass}).size();
    }

    std::unique_ptr<client::TFqxdefine> rights(client::TFmain &main, qint64 id)
    {
        auto window = std::make_unique<client::TFqxdefine>(main);
        // The user is set before the window is shown. Tests look at the ticks as soon as this
        // helper returns, so the rights have to be loaded by then.
        window->UserId = id;
        window->show();
        return window;
    }
};

QList<QCheckBox *> Boxes(const client::TFqxdefine &window, int tab)
{
    // Searches below the content widget of one scroll box, so boxes of the other tabs are not
    // counted. The search goes through the object tree and also finds boxes on a tab that is not
    // in front.
    return window.scrollBox(tab)->widget()->findChildren<QCheckBox *>();
}

QCheckBox *Box(const client::TFqxdefine &window, const QString &name)
{
    // A box is found by its caption, which is the name of the right, on whichever tab it lies. A
    // caption that matches nothing records a failure and gives null.
    for (QCheckBox *box : window.findChildren<QCheckBox *>())
        if (box->text() == name)
            return box;
    ADD_FAILURE() << "no box " << name.toStdString();
    return nullptr;
}

qsizetype Ticked(const client::TFqxdefine &window, int tab)
{
    const QList<QCheckBox *> boxes = Boxes(window, tab);
    return std::count_if(boxes.begin(), boxes.end(), [](QCheckBox *box) { return box->isChecked(); });
}

// Walks one window through adding, a refused duplicate, the protected super user, an empty row and
// a deletion. The steps build on each other: the row numbers used later depend on who was added or
// deleted before.
TEST_P(OperatorsTest, OperatorsAreAddedOnceFromTheStaffAndTheSuperUserStays)
{
    auto main = start();
    // The menu item "用户管理" opens the window for the super user.
    ASSERT_TRUE(main->item(u"N130"_s)->isEnabled());
    // Queued before the menu click, because the click does not return until the dialog is closed.
    // The `reject` at the end is what lets it return.
    driver_.then([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"用户信息"_s);
        EXPECT_EQ(dynamic_cast<client::TFuserinfo &>(dialog).model().text(0, 3), u"超级用户"_s);
        dialog.reject();
    });
    main->clickItem(u"N130"_s);
    // Without this check a menu click that opened nothing would pass, since the expectations
    // inside the handler would never run.
    EXPECT_TRUE(driver_.done());

    auto window = operators(*main);
    // One row is the super user, the other 15 are empty filler. The check on an empty row further
    // down relies on them.
    EXPECT_EQ(window->model().rowCount(), 16) << "16 rows under a single operator";
    EXPECT_EQ(window->model().id(0), u"1"_s);
    EXPECT_EQ(window->model().text(0, 3), u"超级用户"_s);
    EXPECT_TRUE(window->grid()->isColumnHidden(0));

    chooseStaff(u"张三"_s);
    window->SpeedButton1Click();
    // The empty third text is part of the check: it shows that exactly one operator was added
    // after the super user.
    EXPECT_EQ(Column(window->model(), 3).mid(0, 3), (QStringList{u"超级用户"_s, u"张三"_s, QString()}));
    EXPECT_EQ(window->model().text(1, 2), u"E1"_s);
    // The chooser opens again for the same person, so it needs its own handler. The refusal comes
    // after the choice, and the query below confirms that no second row was stored.
    chooseStaff(u"张三"_s);
    window->SpeedButton1Click();
    EXPECT_EQ(prompter_.texts(), QStringList{u"此用户已经存在。"_s});
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM userinfo WHERE name = '张三'"_s).size(), 1);
    // A second operator goes into row 2, so that the deletion at the end has a row to move up.
    chooseStaff(u"李四"_s);
    window->SpeedButton1Click();
    test::SaveScreenshot(*window, u"operators-用户信息.png"_s);

    // The prompter collects its texts, so it is emptied here to leave just the three refusals,
    // compared in the order of the clicks: delete, rights, scope.
    prompter_.clear();
    goTo(*window, 0);
    window->SpeedButton3Click();
    window->SpeedButton7Click();
    window->SpeedButton2Click();
    EXPECT_EQ(prompter_.texts(),
              (QStringList{u"超级用户不能被删除。"_s, u"超级用户具有所有的权限。"_s, u"超级用户具有所有的权限。"_s}));

    prompter_.clear();
    // A copy of the dialogs seen so far. Comparing with it afterwards shows that none of the four
    // clicks opened a dialog, which the empty list of prompts alone would not show.
    const QStringList seen = driver_.seen();
    // Rows 0 to 2 hold the super user and two operators, so row 5 is filler without an operator
    // behind it.
    goTo(*window, 5);
    for (auto click : {&client::TFuserinfo::SpeedButton3Click, &client::TFuserinfo::SpeedButton5Click,
                       &client::TFuserinfo::SpeedButton7Click, &client::TFuserinfo::SpeedButton2Click})
        ((*window).*click)();
    EXPECT_TRUE(prompter_.texts().isEmpty()) << "an empty row does nothing";
    EXPECT_EQ(driver_.seen(), seen);

    goTo(*window, 1);
    // The answer No comes first, while the row is still there to be kept. The same click with Yes
    // then deletes it, so the question is recorded twice.
    prompter_.queueAnswer(ui::Button::No);
    window->SpeedButton3Click();
    EXPECT_EQ(window->model().text(1, 3), u"张三"_s);
    prompter_.queueAnswer(ui::Button::Yes);
    window->SpeedButton3Click();
    EXPECT_EQ(prompter_.texts(),
              (QStringList{u"用户删除后，将不可恢复，是否真的删除？"_s, u"用户删除后，将不可恢复，是否真的删除？"_s}));
    EXPECT_EQ(Column(window->model(), 3).mid(0, 3), (QStringList{u"超级用户"_s, u"李四"_s, QString()}));
    // The current row stays at 1, which now holds 李四, who stood in row 2 before the deletion.
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
    EXPECT_TRUE(accountSet()->query(u"SELECT id FROM userinfo WHERE name = '张三'"_s).isEmpty());
}

// Twenty operators and the super user make 21 rows, more than the 16 a short list is filled up to.
// So the grid has to grow and the last operator lands in row 20.
TEST_P(OperatorsTest, AListLongerThanTheGridGrowsItAndWidthsAreKept)
{
    auto main = start();
    for (int i = 1; i <= 20; ++i)
        addOperator(*main, u"N%1"_s.arg(i), u"操作员%1"_s.arg(i));
    // Opened after the operators are stored, so the first load of the list already has them all.
    auto window = operators(*main);
    EXPECT_EQ(window->model().rowCount(), 21);
    EXPECT_EQ(window->model().text(20, 3), u"操作员20"_s);
    window->grid()->setColumnWidth(3, 201);
    // Closing the window writes the column widths away. They are read back from the client's own
    // layout database, not from the account set, under the window's entry name and the column's
    // caption.
    window->reject();
    EXPECT_EQ(data_.Dbsetdata()
                  .query(u"SELECT width FROM writeset WHERE wname = '用户信息录入' AND cfname = '用户全名'"_s)
                  .first()
                  .integer(0),
              201);
}

TEST_P(OperatorsTest, APasswordSetInTheDialogLogsIn)
{
    auto main = start();
    addOperator(*main, u"E1"_s, u"张三"_s);
    auto window = operators(*main);
    goTo(*window, rowOf(*window, u"张三"_s));
    // One handler covers both tries, because the refused empty password leaves the same dialog
    // open. If that first OK closed it, the visibility check would fail.
    driver_.then([](QDialog &dialog) {
        auto &password = dynamic_cast<client::TFdialog &>(dialog);
        EXPECT_EQ(password.DialogMode, u"用户密码"_s);
        EXPECT_EQ(password.control<QLineEdit>(u"edit1"_s)->text(), u"张三"_s);
        password.OkClick();
        EXPECT_TRUE(password.isVisible()) << "an empty password is refused";
        password.control<QLineEdit>(u"edit2"_s)->setText(u"新密码1"_s);
        password.OkClick();
    });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // `sendEvent` delivers the key at once and returns after the grid has handled it. The password
    // dialog has opened and closed by then, so `done()` can be checked on the next line.
    QApplication::sendEvent(window->grid(), &enter);
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(prompter_.texts(), QStringList{u"密码不能为空。"_s});
    EXPECT_NO_THROW(server_.logIn(u"张三"_s, u"新密码1"_s));
    // The wrong password is tried as well, since a server that let anyone in would pass the check
    // before it.
    EXPECT_THROW(server_.logIn(u"张三"_s, u"别的"_s), remote::RemoteError);
}

TEST_P(OperatorsTest, TheScopeIsStoredByTheServerAndShownInTheGrid)
{
    auto main = start();
    const qint64 id = addOperator(*main, u"E1"_s, u"张三"_s);
    // The store is inserted before the scope dialog opens, so the name typed into it belongs to a
    // store that exists.
    accountSet()->execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '一店')"_s);
    auto window = operators(*main);
    const int row = rowOf(*window, u"张三"_s);
    goTo(*window, row);
    driver_.then([](QDialog &dialog) {
        auto &scope = dynamic_cast<client::TFdialog &>(dialog);
        EXPECT_EQ(scope.DialogMode, u"权限范围"_s);
        scope.control<QLineEdit>(u"edit1"_s)->setText(u"一店"_s);
        scope.control<QComboBox>(u"ComboBox1"_s)->setCurrentText(u"批发"_s);
        scope.OkClick();
    });
    window->SpeedButton2Click();
    // The grid and the table are checked apart: the grid must show the new scope without being
    // reopened, and `scopeOf` proves that the server stored it.
    EXPECT_EQ(window->model().text(row, 4), u"一店"_s);
    EXPECT_EQ(window->model().text(row, 5), u"批发"_s);
    EXPECT_EQ(scopeOf(id), u"一店/批发"_s);

    // The dialog opens on the stored scope; cancelled, nothing changes.
    driver_.then([](QDialog &dialog) {
        auto &scope = dynamic_cast<client::TFdialog &>(dialog);
        EXPECT_EQ(scope.control<QLineEdit>(u"edit1"_s)->text(), u"一店"_s);
        EXPECT_EQ(scope.control<QComboBox>(u"ComboBox1"_s)->currentText(), u"批发"_s);
        scope.reject();
    });
    // This click reads the scope back into the dialog, so it proves that the dialog starts from
    // the stored values. Rejecting it must leave both columns as they were.
    window->SpeedButton2Click();
    EXPECT_EQ(scopeOf(id), u"一店/批发"_s);

    // A provider write of the operators is refused by the database.
    EXPECT_THROW(main->data().execute(client::DataSetProvider1,
                                      u"update userinfo set store='',sell='' where id="_s + QString::number(id)),
                 remote::RemoteError);
    EXPECT_EQ(scopeOf(id), u"一店/批发"_s);
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_P(OperatorsTest, TheRightsWindowShowsEveryClassOnItsTab)
{
    auto main = start();
    const qint64 id = addOperator(*main, u"E1"_s, u"张三"_s);
    // The rights travel as name=true pairs joined by a bar, the discount rate as an argument of
    // its own. It is an ASSERT because the ticks checked below depend on it.
    ASSERT_EQ(
        main->data().call(u"userright"_s, {QString::number(id), u"进货单录入权限=true|销售打折权限=true"_s, u"0.8"_s}),
        u"true"_s);
    auto window = operators(*main);
    goTo(*window, rowOf(*window, u"张三"_s));
    // The first opening goes through the button, to prove that the operator of the current row is
    // handed to the window. The layout checks below use a second window opened by `rights`.
    driver_.then([id](QDialog &dialog) {
        auto &rights = dynamic_cast<client::TFqxdefine &>(dialog);
        EXPECT_EQ(rights.UserId, id);
        EXPECT_EQ(rights.windowTitle(), u"权限定义"_s);
        rights.reject();
    });
    window->SpeedButton7Click();
    EXPECT_TRUE(driver_.done());

    auto define = rights(*main, id);
    ASSERT_EQ(define->pages()->count(), 6);
    for (int tab = 0; tab < 6; ++tab) {
        EXPECT_EQ(define->pages()->tabText(tab), client::RightClasses()[tab]);
        EXPECT_EQ(Boxes(*define, tab).size(), rightsOfClass(client::RightClasses()[tab])) << tab;
    }
    EXPECT_EQ(define->pages()->currentIndex(), 0);
    EXPECT_TRUE(Box(*define, u"进货单录入权限"_s)->isChecked());
    // Two rights were stored but one tick is expected here: the discount right lies on another
    // tab.
    EXPECT_EQ(Ticked(*define, 2), 1);
    EXPECT_EQ(define->findChild<QLineEdit *>(u"rate"_s)->text(), u"0.8"_s);
    EXPECT_EQ(Box(*define, kDiscountRight)->width(), 92);
    const QLineEdit &rate = *define->findChild<QLineEdit *>(u"rate"_s);
    EXPECT_LE(rate.geometry().right(), rate.parentWidget()->width());
    EXPECT_EQ(Box(*define, u"资产负债表（平衡表）查询权限"_s)->width(), 193);
    // The boxes fill the lines of the scroll box as it is shown: no room for
    // one more box after the last of the first line.
    for (int tab = 0; tab < 6; ++tab) {
        // The page is brought to the front before it is measured, because Qt need not have given a
        // page its final size until it is shown.
        define->pages()->setCurrentIndex(tab);
        const QScrollArea &scroll = *define->scrollBox(tab);
        EXPECT_EQ(scroll.widget()->width(), scroll.viewport()->width()) << tab;
        int lastLeft = 0;
        for (QCheckBox *box : Boxes(*define, tab)) {
            EXPECT_LE(box->geometry().right(), scroll.viewport()->width()) << box->text().toStdString();
            // Boxes at y 12 form the first line, and the largest x among them is the left edge of
            // that line's last box.
            if (box->y() == 12)
                lastLeft = std::max(lastLeft, box->x());
        }
        // Another box would start 200 further right and take 180. In a view 700 wide, a last box
        // at 400 gives 780 and passes, while one at 300 gives 680 and fails, because one more box
        // would have fitted.
        EXPECT_GT(lastLeft + 200 + 180, scroll.viewport()->width()) << tab;
    }
    define->pages()->setCurrentIndex(5);
    test::SaveScreenshot(*define, u"rights-权限定义-其它权限.png"_s);
    // Back to the first tab before the loop: `isVisible` is false for a box on a page that is not
    // in front.
    define->pages()->setCurrentIndex(0);
    for (QCheckBox *box : Boxes(*define, 0))
        EXPECT_TRUE(box->isVisible()) << box->text().toStdString();
    test::SaveScreenshot(*define, u"rights-权限定义.png"_s);
}

TEST_P(OperatorsTest, TickingATabAndSavingStoresEveryRight)
{
    auto main = start();
    const qint64 id = addOperator(*main, u"E1"_s, u"张三"_s);
    auto define = rights(*main, id);
    Box(*define, u"进货单录入权限"_s)->setChecked(true);
    Box(*define, kDiscountRight)->setChecked(true);
    // One rate above 1, one below 0, an empty one and one that is no number. The discount right is
    // ticked, so each save is refused with the same text and the window stays open.
    for (const QString &rate : {u"1.2"_s, u"-0.1"_s, QString(), u"abc"_s}) {
        define->findChild<QLineEdit *>(u"rate"_s)->setText(rate);
        define->SpeedButton12Click();
    }
    EXPECT_EQ(prompter_.texts(), QStringList(4, client::kRateRefusal));
    EXPECT_TRUE(define->isVisible());
    EXPECT_TRUE(rightsOf(id).isEmpty()) << "nothing sent";

    // The rate box still holds "abc". The save now passes, which shows that the rate counts only
    // while the discount right is ticked.
    Box(*define, kDiscountRight)->setChecked(false);
    define->SpeedButton12Click();
    EXPECT_EQ(define->result(), QDialog::Accepted);
    EXPECT_EQ(rightsOf(id), QStringList{u"进货单录入权限=true"_s}) << "the unticked rights made no rows";

    // A new window is built from what was stored, so it starts with the one saved right ticked.
    // The old window is destroyed by the assignment.
    define = rights(*main, id);
    define->pages()->setCurrentIndex(2);
    // Clearing comes first and removes the tick that was stored, so the following count proves
    // that the other button ticked the whole tab by itself.
    define->SpeedButton3Click();
    EXPECT_EQ(Ticked(*define, 2), 0);
    define->SpeedButton2Click();
    EXPECT_EQ(Ticked(*define, 2), rightsOfClass(u"业务录入权限"_s));
    // The tick and clear buttons must touch only the tab in front, so the other five are checked
    // for stray ticks.
    for (int tab : {0, 1, 3, 4, 5})
        EXPECT_EQ(Ticked(*define, tab), 0) << tab;
    Box(*define, kDiscountRight)->setChecked(true);
    define->findChild<QLineEdit *>(u"rate"_s)->setText(u"0.85"_s);
    define->SpeedButton12Click();
    EXPECT_EQ(define->result(), QDialog::Accepted);
    const QStringList stored = rightsOf(id);
    // All rights of the ticked tab, and one more for the discount right, which lies on a different
    // tab.
    EXPECT_EQ(stored.size(), rightsOfClass(u"业务录入权限"_s) + 1);
    EXPECT_TRUE(stored.contains(u"销售打折权限=true 0.85"_s));

    // A failing save keeps the window and its ticks.
    define = rights(*main, id);
    prompter_.clear();
    // The operator is deleted under the open window, so that the next save has no user to store
    // rights for and the server reports a failure.
    accountSet()->execute(u"DELETE FROM userinfo WHERE id = ?"_s, {id});
    define->SpeedButton12Click();
    EXPECT_EQ(prompter_.texts(), QStringList{u"操作失败。"_s});
    EXPECT_TRUE(define->isVisible());
    EXPECT_TRUE(Box(*define, kDiscountRight)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfuserinfo_test
