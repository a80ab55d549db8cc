// The master-data list window on a real server: lists that start empty,
// adding into the first empty row, deleting with the rows moving up, a goods
// range with a stocked item, the subject flags after a system subject, the
// loyalty-point rate and the payroll page. The record editor is a stand-in
// that stores the next queued record through writeBaseinfo, as the editor does.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/tfbaseinfo.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

namespace tfbaseinfo_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Runs the list window against an account set, with only the record editor replaced:
// ListWindowTest registers a function under this name that notes the call and saves the next
// record of records_. A test calls start, which logs in and fixes the columns, then opens a list,
// queues dialog steps and answers, and calls the button handlers. Results are read from the grid
// model, the tables and opened_. Grid positions in the tests rest on the columns laid down by
// start, so the two must be changed together.
const QString kEditor = u"TFwbaseinfo"_s;

// Grid column `column` of every row.
QStringList ListColumnTexts(const client::ListGrid &grid, int column)
{
    // Empty rows stay in as empty texts, so an index into the result is a grid row.
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << grid.text(r, column);
    return texts;
}

// The filled texts of column `column`.
QStringList FilledTexts(const client::ListGrid &grid, int column)
{
    QStringList texts = ListColumnTexts(grid, column);
    // Drops null and empty texts alike, which leaves the order but no longer the row positions.
    texts.removeAll(QString());
    return texts;
}

class ListWindowTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    ListWindowTest() : ShellFixture(test::UsableEngine(GetParam()))
    {
        client::RegisterMasterDataWindows(windows_);
        // The function reads the fixture's members when the window is opened, not when it is
        // registered, so a test can queue records at any time before the click.
        windows_.addWindow(kEditor, [this](client::ClientContext &context, const client::WindowCall &call) {
            opened_.append(call);
            // Taken at once on opening, because the list window sets these flags just before it
            // calls the editor and may change them for the next call.
            flagsAtOpen_ = readOnlyFlags(call.field(u"EntryName"));
            // With no record queued, the editor behaves as if the user had cancelled, and nothing
            // is written.
            if (records_.isEmpty())
                return client::WindowResult{{u"Saved"_s, u"false"_s}};
            // A new record is written with id 0, a changed one with the id that the list passed
            // in.
            const bool adding = call.field(u"EntryAction") == u"添加";
            const QString reply =
                context.data().call(u"writeBaseinfo"_s, {call.field(u"EntryName"), call.field(u"EntryAction"),
                                                         adding ? u"0"_s : call.field(u"RecordId"),
                                                         records_.takeFirst().toWire(), u"false"_s});
            // The reply of the write goes back as the record's id, by which the list can find the
            // row to show.
            return client::WindowResult{{u"Saved"_s, u"true"_s}, {u"RecordId"_s, reply}, {u"SavedIds"_s, reply}};
        });
    }

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // Logs in and gives the kinds used here their columns.
    std::unique_ptr<client::TFmain> start()
    {
        auto main = loggedIn();
        db::Connection &health = data_.Dbsetdata();
        // The columns that came with the database are removed first, so that positions are known.
        // An entry with ord 1 or more is shown in grid column ord + 1, after the row number in
        // column 1: name has ord 2 and is read from column 3, jfl has ord 5 and is read from
        // column 6.
        health.execute(u"DELETE FROM writeset WHERE setname = '主表字段' AND wname IN "
                       "('零售客户录入', '商品录入', '镜片录入', '科目录入', '工资录入')"_s);
        const QStringList goods = {u"id"_s,
                                   u"number,编号,100"_s,
                                   u"name,全名,200"_s,
                                   u"class,类别,150"_s,
                                   u"lsprice,零售价,80"_s,
                                   u"jfl,每消费100所对应的积分,80"_s};
        addColumns(u"零售客户录入"_s, {u"id"_s, u"number,编号,100"_s, u"name,全名,200"_s, u"class,类别,150"_s});
        addColumns(u"商品录入"_s, goods);
        addColumns(u"镜片录入"_s, goods);
        addColumns(u"科目录入"_s, {u"id"_s, u"number,科目编号,100"_s, u"name,科目全名,200"_s, u"class,类别,150"_s});
        // The employee's name is written with semicolons because addColumns splits each text at
        // its commas.
        addColumns(u"工资录入"_s, {u"id"_s, u"nf,年份,60"_s, u"yf,月份,60"_s, u"name;employeeid;id,职员,100"_s,
                                   u"department,部门,100"_s, u"sfmoney,实发工资,80"_s});
        return main;
    }

    // Rows "efname,caption,width" from `ord` 0 on; a triple is written with ";" and joins `employee`.
    void addColumns(const QString &kind, const QStringList &columns)
    {
        for (qsizetype ord = 0; ord < columns.size(); ++ord) {
            const QStringList parts = columns[ord].split(u',');
            // For "name;employeeid;id,职员,100" the split gives three parts, and the first is then
            // stored as "name,employeeid,id". A plain "id" has no caption or width, so it gets an
            // empty caption and -1.
            QString efname = parts[0];
            const bool triple = efname.contains(u';');
            efname.replace(u';', u',');
            // The flag readonly starts as 'false' for each column, so a 'true' found later was set
            // by the window.
            data_.Dbsetdata().execute(
                u"INSERT INTO writeset (wname, setname, etname, efname, cfname, ord, ifw, wkind, wobject, readonly, "
                "width) VALUES (?, '主表字段', ?, ?, ?, ?, 'true', ?, 'dbedit', 'false', ?)"_s,
                {kind, triple ? u"employee"_s : QString(), efname, parts.value(1), int(ord),
                 triple ? u"选择"_s : u"手填"_s, parts.value(2, u"-1"_s).toInt()});
        }
    }

    // The `readonly` flags of the kind's rows `name` and `class`.
    QString readOnlyFlags(const QString &kind)
    {
        // Gives two parts, name before class, as in "true,false"; a kind without such a row leaves
        // its part empty.
        QStringList flags;
        for (const QString &column : {u"name"_s, u"class"_s}) {
            const db::RowSet rows = data_.Dbsetdata().query(
                u"SELECT readonly FROM writeset WHERE wname = ? AND setname = '主表字段' AND efname = ?"_s,
                {kind, column});
            flags << (rows.isEmpty() ? QString() : rows.first().text(0));
        }
        return flags.join(u',');
    }

    // The price has four decimals so that a test can see it rounded in the grid.
    void addGoods(qint64 id, const QString &number, const QString &name, const QString &cls)
    {
        accountSet()->execute(u"INSERT INTO goods (id, number, name, class, lsprice) VALUES (?, ?, ?, ?, 12.3456)"_s,
                              {id, number, name, cls});
    }

    std::unique_ptr<client::TFbaseinfo> list(client::TFmain &main, const QString &kind)
    {
        // The kind must be known before show, when the list decides its columns, title and first
        // rows.
        auto window = std::make_unique<client::TFbaseinfo>(main, windows_);
        window->BaseKind = kind;
        window->show();
        return window;
    }

    static void goTo(client::TFbaseinfo &window, int row)
    {
        // Column 1 holds the row number, which filled rows of any kind have.
        window.grid()->setCurrentIndex(window.model().index(row, 1));
    }

    // Taken from the front, one for each time the editor saves, so queue them in the order of the
    // clicks.
    QList<FieldValueList> records_;
    QString flagsAtOpen_;
};

TEST_P(ListWindowTest, RetailCustomersStartEmptyAndANewOneFillsTheFirstEmptyRow)
{
    auto main = start();
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (501, 'L01', '王一', '/零售客户')"_s);
    auto window = list(*main, u"零售客户录入"_s);
    EXPECT_EQ(window->windowTitle(), u"零售客户信息"_s);
    // The grid shows 16 rows even without records, so tests count filled texts and not rows.
    EXPECT_EQ(window->model().rowCount(), 16);
    EXPECT_TRUE(FilledTexts(window->model(), 0).isEmpty()) << "retail customers are listed by a search only";
    EXPECT_EQ(window->findChild<QToolButton *>(u"SpeedButton7"_s)->text(), u"打印信封(&X)"_s);
    EXPECT_TRUE(window->findChild<QToolButton *>(u"SpeedButton7"_s)->isEnabled());
    EXPECT_FALSE(window->findChild<QToolButton *>(u"SpeedButton16"_s)->isVisibleTo(window.get()));

    // The stored customer matches by its number L01; until this search it stays unlisted.
    driver_.then(test::FillDialog(u"客商查询"_s, {u"L0"_s}));
    window->SpeedButton8Click();
    EXPECT_EQ(FilledTexts(window->model(), 3), QStringList{u"王一"_s});

    records_ << FieldValueList{{u"name"_s, u"李二"_s}, {u"class"_s, u"/零售客户"_s}};
    // Row 0 is taken, so the new record has to go to row 1: the first empty row counts, not the
    // current one.
    goTo(*window, 0);
    window->SpeedButton1Click();
    EXPECT_EQ(ListColumnTexts(window->model(), 3).mid(0, 3), (QStringList{u"王一"_s, u"李二"_s, QString()}));
    EXPECT_EQ(window->model().text(1, 1), u"2"_s);
    // The added row becomes current, and the change below relies on that, as it goes to no row
    // itself.
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"EntryName"), u"零售客户录入"_s);
    EXPECT_EQ(opened_[0].field(u"EntryAction"), u"添加"_s);

    // Holds a name and no class. The class is still shown afterwards, so a change leaves the
    // fields that it does not name.
    records_ << FieldValueList{{u"name"_s, u"李三"_s}};
    window->SpeedButton2Click();
    EXPECT_EQ(opened_[1].field(u"RecordId"), window->model().id(1));
    EXPECT_EQ(window->model().text(1, 3), u"李三"_s);
    EXPECT_EQ(window->model().text(1, 4), u"/零售客户"_s);

    // Beyond the two records. Both clicks must end before the editor or the question, so neither a
    // call nor a text is added.
    goTo(*window, 5);
    window->SpeedButton2Click();
    window->SpeedButton3Click();
    EXPECT_EQ(opened_.size(), 2) << "an empty row is neither modified nor deleted";
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_P(ListWindowTest, DeletingAMiddleRowMovesTheRowsUp)
{
    auto main = start();
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (501, 'L01', '王一', '/零售客户'), "
                          "(502, 'L02', '王二', '/零售客户'), (503, 'L03', '王三', '/零售客户')"_s);
    auto window = list(*main, u"零售客户录入"_s);
    driver_.then(test::FillDialog(u"客商查询"_s, {}));
    window->SpeedButton8Click();
    goTo(*window, 1);
    // The first answer refuses and the second agrees. The same row is used for both, as a refused
    // delete leaves it current.
    prompter_.queueAnswer(ui::Button::No);
    window->SpeedButton3Click();
    EXPECT_EQ(FilledTexts(window->model(), 3).size(), 3) << "No keeps the record";

    prompter_.queueAnswer(ui::Button::Yes);
    window->SpeedButton3Click();
    EXPECT_EQ(ListColumnTexts(window->model(), 3).mid(0, 3), (QStringList{u"王一"_s, u"王三"_s, QString()}));
    // The row numbers are given anew: 王三 was 3 and is now 2, with no gap left.
    EXPECT_EQ(ListColumnTexts(window->model(), 1).mid(0, 3), (QStringList{u"1"_s, u"2"_s, QString()}));
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM customer WHERE id = 502"_s).size(), 0);
    EXPECT_EQ(prompter_.texts(),
              (QStringList{u"数据删除后，将不可恢复，是否真的删除？"_s, u"数据删除后，将不可恢复，是否真的删除？"_s}));
}

TEST_P(ListWindowTest, AGoodsRangeDeletesAllButTheStockedItemAndSaysSoOnce)
{
    auto main = start();
    accountSet()->execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '总店')"_s);
    for (int i = 1; i <= 4; ++i)
        addGoods(i, u"SP0%1"_s.arg(i), u"镜片%1"_s.arg(i), u"/镜片/树脂"_s);
    // A frame, outside the class of this list. It must not be found by the search, and it still
    // counts among the goods left at the end.
    addGoods(5, u"SP05"_s, u"镜架5"_s, u"/镜架"_s);
    // Only item 2 has stock, 3 pieces; the others have rows with zero, which do not prevent
    // deletion.
    accountSet()->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES "
                          "(1, 1, 1, 0, 0), (2, 1, 2, 3, 30), (3, 1, 3, 0, 0), (4, 1, 4, 0, 0)"_s);
    auto window = list(*main, u"镜片录入"_s);
    EXPECT_TRUE(window->windowTitle().endsWith(u"       【提示：可以按住SHIFT键用鼠标选择多行商品进行批量删除。】"_s));
    EXPECT_TRUE(FilledTexts(window->model(), 0).isEmpty());
    driver_.then(test::FillDialog(u"商品查询"_s, {}));
    window->SpeedButton8Click();
    EXPECT_EQ(FilledTexts(window->model(), 3), (QStringList{u"镜片1"_s, u"镜片2"_s, u"镜片3"_s, u"镜片4"_s}));
    // Column 5 is lsprice, shown with two decimals: 12.3456 becomes 12.35.
    EXPECT_EQ(window->model().text(0, 5), u"12.35"_s) << "the retail price 12.3456 as money";
    test::SaveScreenshot(*window, u"list-镜片信息.png"_s);

    goTo(*window, 0);
    // Selected after goTo, since making a cell current changes the selection. Rows 0 to 2 are
    // items 1 to 3, so the stocked one lies in the middle of the range.
    window->grid()->selectionModel()->select(QItemSelection(window->model().index(0, 1), window->model().index(2, 1)),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // One Yes covers the whole range.
    prompter_.queueAnswer(ui::Button::Yes);
    window->SpeedButton3Click();
    // Items 1 and 3 are gone, 2 was refused because of its stock, and 4 was not selected. The
    // refusal does not stop item 3, which comes after it.
    EXPECT_EQ(FilledTexts(window->model(), 3), (QStringList{u"镜片2"_s, u"镜片4"_s}));
    EXPECT_EQ(prompter_.texts().count(u"此商品的库存不为零，不允许删除。"_s), 1);
    // Five goods less the two deleted leave 2, 4 and the frame 5.
    EXPECT_EQ(accountSet()->query(u"SELECT id FROM goods ORDER BY id"_s).size(), 3);
}

TEST_P(ListWindowTest, TheLoyaltyRateNeedsASearchAndSetsTheGoodsItListed)
{
    auto main = start();
    addGoods(1, u"SP01"_s, u"镜片1"_s, u"/镜片"_s);
    addGoods(2, u"SP02"_s, u"镜架2"_s, u"/镜架"_s);
    auto window = list(*main, u"镜片录入"_s);
    ASSERT_TRUE(window->findChild<QToolButton *>(u"SpeedButton16"_s)->isVisibleTo(window.get()));
    // Without a search there is no set of goods to apply a rate to, so the click ends with a
    // message and no dialog.
    window->SpeedButton16Click();
    EXPECT_EQ(prompter_.texts(), QStringList{u"请先查询出需要设置的商品后再进行此项操作。"_s});

    // Both steps are queued ahead and used in order: the first click opens the search, the second
    // the rate dialog. SP matches both numbers, so it is the list's own class that keeps the frame
    // out.
    driver_.then(test::FillDialog(u"商品查询"_s, {u"SP"_s}));
    driver_.then(test::FillDialog(u"积分率设置"_s, {u"3"_s}));
    window->SpeedButton8Click();
    window->SpeedButton16Click();
    EXPECT_EQ(window->model().text(0, 6), u"3"_s);
    EXPECT_EQ(window->model().text(1, 6), QString());
    const db::RowSet rates = accountSet()->query(u"SELECT jfl FROM goods ORDER BY id"_s);
    EXPECT_EQ(rates[0].number(0), 3);
    EXPECT_EQ(rates[1].number(0), 0) << "the frame was not listed";
}

TEST_P(ListWindowTest, AfterTheCashSubjectANewSubjectTakesACategory)
{
    auto main = start();
    auto window = list(*main, u"科目录入"_s);
    const QStringList names = ListColumnTexts(window->model(), 3);
    // The subjects are listed without a search, and 现金 is found by name because its row is not
    // fixed here.
    const qsizetype cash = names.indexOf(u"现金"_s);
    ASSERT_GE(cash, 0);
    goTo(*window, int(cash));
    // No record is queued, so the editor only notes the flags and saves nothing. For this system
    // subject, name and class are locked.
    window->SpeedButton2Click();
    EXPECT_EQ(flagsAtOpen_, u"true,true"_s);
    // 现金 is still the current row, yet adding must unlock both fields again; flags left from the
    // click before would keep a new subject from getting a name or class.
    window->SpeedButton1Click();
    EXPECT_EQ(flagsAtOpen_, u"false,false"_s);
}

TEST_P(ListWindowTest, ThePayPageAddsModifiesAndDeletesTheMonthsRows)
{
    auto main = start();
    auto db = accountSet();
    db->execute(u"INSERT INTO employee (id, number, name) VALUES (1, 'E1', '张三'), (2, 'E2', '李四')"_s);
    db->execute(
        u"INSERT INTO pay (id, nf, yf, employeeid, department, sfmoney) VALUES "
        "(1, '2026', '3', 1, '门店', 1150), (2, '2026', '3', 2, '门店', 900), (3, '2026', '2', 1, '门店', 800)"_s);
    // The rows above brought their own ids, 1 to 3, which the table's counter does not know about.
    // It is moved on until it has given out 3, so that the record added below does not collide
    // with them.
    while (db::NextTableId(*db, u"pay"_s) < 3) {
    }
    records_ << FieldValueList{
        {u"nf"_s, u"2026"_s}, {u"yf"_s, u"3"_s}, {u"employeeid"_s, u"2"_s}, {u"department"_s, u"仓库"_s}};
    // Runs while OpenWindow has the list on the screen, so capturing locals by reference is fine.
    // The checks are made in here because the window is gone once the call returns.
    driver_.then([&](QDialog &dialog) {
        auto &window = dynamic_cast<client::TFbaseinfo &>(dialog);
        EXPECT_EQ(window.windowTitle(), u"录入【2026年3月份的工资】"_s);
        EXPECT_EQ(window.currentPage(), u"pay"_s);
        // The third row belongs to February and is left out. The names come from employee, joined
        // through employeeid.
        EXPECT_EQ(FilledTexts(window.model(), 4), (QStringList{u"张三"_s, u"李四"_s}));
        EXPECT_EQ(FilledTexts(window.model(), 6), (QStringList{u"1150"_s, u"900"_s}));
        EXPECT_TRUE(window.findChild<QToolButton *>(u"SpeedButton14"_s)->isEnabled());
        EXPECT_TRUE(window.findChild<QToolButton *>(u"SpeedButton15"_s)->isEnabled());
        test::SaveScreenshot(window, u"list-工资录入.png"_s);

        // Adds the queued record for employee 2, which takes the third row; its department 仓库
        // tells it from that employee's older row.
        window.SpeedButton9Click();
        EXPECT_EQ(FilledTexts(window.model(), 5), (QStringList{u"门店"_s, u"门店"_s, u"仓库"_s}));

        goTo(window, 1);
        prompter_.queueAnswer(ui::Button::Yes);
        window.SpeedButton11Click();
        // The names look as before, but the second is now the added record, moved up from row 2;
        // the departments in the next check show it.
        EXPECT_EQ(FilledTexts(window.model(), 4), (QStringList{u"张三"_s, u"李四"_s}));
        EXPECT_EQ(FilledTexts(window.model(), 5), (QStringList{u"门店"_s, u"仓库"_s}));
        // The current row stays at 1 by position, though another record now stands there.
        EXPECT_EQ(window.grid()->currentIndex().row(), 1) << "the remembered row";
        window.reject();
    });
    // Opened through the main window by name, as the year and month are passed as fields of the
    // call and not set by the list helper.
    main->OpenWindow(
        {u"TFbaseinfo"_s, {{u"BaseKind"_s, u"工资录入"_s}, {u"PayYear"_s, u"2026"_s}, {u"PayMonth"_s, u"3"_s}}});
    EXPECT_TRUE(driver_.done());
    // Adding opened the editor once, and deleting did not open it. The year and month must be
    // passed on, so that the editor knows which month it adds to.
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"PayYear"), u"2026"_s);
    EXPECT_EQ(opened_[0].field(u"PayMonth"), u"3"_s);
    EXPECT_EQ(db->query(u"SELECT id FROM pay ORDER BY id"_s).size(), 3) << "row 2 deleted, one added";
}

// Each test of the class runs once for each engine in the list, and the engine's name becomes part
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ListWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfbaseinfo_test
