// The configuration window on a real server: an account set without
// settings rows, saving every row, the number checks, member levels with
// gaps, texts with the list's separators, the server's refusals, the keys,
// and the menu item opening it through the registry.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/tfsystemconfig.h"
#include "tests/client/key_typing.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <stdexcept>

namespace tfsystemconfig_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// A ready-made SQL list with its brackets and quotes, appended to statements after IN. The names
// are also the titles of the window's seven pages.
const QString kSettingGroups =
    u"('本单位信息', '自动编号配置', '启动配置', '单据打印配置', '打折配置', '查询配置', '其它配置')"_s;
const QString kPointsRefused = u"客户每购买一次商品所能获得的积分输入不正确，请重新输入。"_s;

using kalvo::test::PressKey;

// Starts each test with no settings rows and a logged-in main window. Tests fill the controls,
// press Ok() and compare the table through stored(), settingRows() and storedLevels(); a second
// shown() proves that the values are read back from the server.
class SystemConfigTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The windows are registered in the constructor, before SetUp() logs in, so that the menu test
    // can open this one through the registry.
    SystemConfigTest() : ShellFixture(test::UsableEngine(GetParam())) { client::RegisterMasterDataWindows(windows_); }

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        // Makes settingRows() start at 0. Tests that expect nothing to be saved rely on that
        // count.
        accountSet()->execute(u"DELETE FROM systemset WHERE mkey IN "_s + kSettingGroups);
        main_ = loggedIn();
    }

    // Clears the prompter after show(), so texts() holds just the messages caused by the test's
    // own steps. The window is given a raw pointer to main_; it is a local of the test and is gone
    // before the fixture's member.
    std::unique_ptr<client::TFsystemconfig> shown()
    {
        auto window = std::make_unique<client::TFsystemconfig>(data_, main_.get());
        window->show();
        prompter_.clear();
        return window;
    }

    template <class Control>
    static Control &Find(client::TFsystemconfig &window, const QString &name)
    {
        auto *control = window.findChild<Control *>(name);
        // Throwing ends the test with the name of the missing control, so callers can use the
        // reference without a null check.
        if (!control)
            throw std::runtime_error("no control " + name.toStdString());
        return *control;
    }
    static void Ok(client::TFsystemconfig &window) { Find<QPushButton>(window, u"确定(&O)"_s).click(); }
    static void SetCell(client::TFsystemconfig &window, int row, int column, const QString &text)
    {
        // The grid takes ownership of the new item and deletes the one it replaces.
        window.levelGrid().setItem(row, column, new QTableWidgetItem(text));
    }

    // The stored value of a settings row, or "(missing)".
    QString stored(const QString &mkey, const QString &name)
    {
        const db::RowSet rows =
            accountSet()->query(u"SELECT f_value FROM systemset WHERE mkey = ? AND name = ?"_s, {mkey, name});
        // Tells a missing row from a stored empty text, which comes back as "". The first test
        // needs the difference, because empty fields must be saved as rows too.
        return rows.isEmpty() ? u"(missing)"_s : rows.first().text(0);
    }
    qint64 settingRows()
    {
        const QString sql = u"SELECT count(*) FROM systemset WHERE mkey IN "_s + kSettingGroups;
        return accountSet()->query(sql).first().integer(0);
    }
    // The member levels as stored, "points=rate" in id order.
    QStringList storedLevels()
    {
        // Levels share the group 打折配置 with three fixed settings, which are therefore left out by
        // name. A level's points are the row's name and its rate is the value, as in "100=0.95".
        QStringList levels;
        for (const db::Row &row :
             accountSet()->query(u"SELECT name, f_value FROM systemset WHERE mkey = '打折配置' AND name NOT IN "
                                 "('自动打折', '购买次数积分率', '打折依据') ORDER BY id"_s))
            levels << row.text(0) + u'=' + row.text(1);
        return levels;
    }
    // Builds the same "points=rate" texts from the grid, so the two lists can be compared
    // directly. Rows without points are skipped; a row with points must also have an item in the
    // rate column.
    static QStringList GridLevels(client::TFsystemconfig &window)
    {
        QStringList levels;
        for (int row = 0; row < window.levelGrid().rowCount(); ++row) {
            const QTableWidgetItem *points = window.levelGrid().item(row, 1);
            if (points && !points->text().isEmpty())
                levels << points->text() + u'=' + window.levelGrid().item(row, 2)->text();
        }
        return levels;
    }

    std::unique_ptr<client::TFmain> main_;
};

TEST_P(SystemConfigTest, AnAccountSetWithoutSettingsOpensEmptyAndSavingCreatesEveryRow)
{
    auto window = shown();
    EXPECT_EQ(window->windowTitle(), u"系统配置"_s);
    QStringList titles;
    for (int page = 0; page < window->pages().count(); ++page)
        titles << window->pages().tabText(page);
    EXPECT_EQ(titles, (QStringList{u"本单位信息"_s, u"自动编号配置"_s, u"启动配置"_s, u"单据打印配置"_s, u"打折配置"_s,
                                   u"查询配置"_s, u"其它配置"_s}));
    EXPECT_EQ(window->pages().currentIndex(), 0);
    EXPECT_EQ(window->focusWidget(), &Find<QLineEdit>(*window, u"Edit1"_s));

    for (int box : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_TRUE(Find<QLineEdit>(*window, u"Edit%1"_s.arg(box)).text().isEmpty()) << box;
    for (int spin = 1; spin <= 6; ++spin) {
        EXPECT_EQ(Find<QSpinBox>(*window, u"SpinEdit%1"_s.arg(spin)).value(), 0) << spin;
        EXPECT_EQ(Find<QSpinBox>(*window, u"SpinEdit%1"_s.arg(spin)).minimum(), 0) << "no negative number";
    }
    for (QCheckBox *check : window->findChildren<QCheckBox *>())
        EXPECT_FALSE(check->isChecked()) << check->objectName().toStdString();
    // The loop above would also pass if no check box were found, so the number is checked as well.
    EXPECT_EQ(window->findChildren<QCheckBox *>().size(), 24);
    // The points field opens with "0" and not empty, since an empty one would block the save.
    EXPECT_EQ(Find<QLineEdit>(*window, u"Edit17"_s).text(), u"0"_s);
    EXPECT_TRUE(Find<QRadioButton>(*window, u"RadioButton1"_s).isChecked());

    QTableWidget &grid = window->levelGrid();
    EXPECT_EQ(grid.rowCount(), 29);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), u"客户消费积分大于等于"_s);
    EXPECT_EQ(grid.item(0, 0)->text(), u"一级会员"_s);
    EXPECT_EQ(grid.item(6, 0)->text(), u"七级会员"_s);
    EXPECT_TRUE(GridLevels(*window).isEmpty());

    for (int page = 0; page < window->pages().count(); ++page) {
        window->pages().setCurrentIndex(page);
        test::SaveScreenshot(*window, u"tfsystemconfig-"_s + window->pages().tabText(page) + u".png"_s);
    }

    Ok(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompter_.texts().isEmpty());
    // One row per setting: 14 texts, 6 spin boxes, 24 check boxes, the points and the discount
    // basis make 46. The empty level grid adds none.
    EXPECT_EQ(settingRows(), 46);
    // An empty field is stored as an empty text; a row that was left out would read "(missing)".
    EXPECT_EQ(stored(u"本单位信息"_s, u"单位全名"_s), u""_s);
    EXPECT_EQ(stored(u"自动编号配置"_s, u"商品自动编号当前号码"_s), u"0"_s);
    EXPECT_EQ(stored(u"启动配置"_s, u"客户生日提前提醒天数"_s), u"0"_s);
    EXPECT_EQ(stored(u"其它配置"_s, u"允许负库存"_s), u"false"_s);
    EXPECT_EQ(stored(u"打折配置"_s, u"购买次数积分率"_s), u"0"_s);
    EXPECT_EQ(stored(u"打折配置"_s, u"打折依据"_s), u"按消费积分打折"_s);
}

TEST_P(SystemConfigTest, ANumericFieldThatIsNotANumberBlocksTheSaveNamingIt)
{
    struct Case {
        QString points; // Edit17
        int row;        // a level row, from 0; -1 for none
        QString threshold;
        QString rate;
        QString refusal;
    };
    // The first marker takes the row number, the second the column's caption. Rows are counted
    // from 1 in the message but from 0 in Case, so row 28 is reported as 29.
    const QString levelRefused = u"会员级别第%1行的“%2”输入不正确，请重新输入。"_s;
    // Covers text, an empty value and a decimal comma in the points, then a bad threshold, a bad
    // rate and a missing rate in the grid. Row 28 is the last of the 29 rows, so the check has to
    // reach the end of the grid.
    const Case cases[] = {
        {u"abc"_s, -1, {}, {}, kPointsRefused},
        {u""_s, -1, {}, {}, kPointsRefused}, // the points per purchase are a number, 0 for none
        {u"1,5"_s, -1, {}, {}, kPointsRefused},
        {u"1"_s, 0, u"金卡"_s, u"0.9"_s, levelRefused.arg(1).arg(u"客户消费积分大于等于"_s)},
        {u"1"_s, 1, u"200"_s, u"九折"_s, levelRefused.arg(2).arg(u"折扣率(0.00)"_s)},
        {u"1"_s, 2, u"300"_s, u""_s, levelRefused.arg(3).arg(u"折扣率(0.00)"_s)}, // a level needs its rate
        {u"1"_s, 28, u"一千"_s, u"0.5"_s, levelRefused.arg(29).arg(u"客户消费积分大于等于"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString() + " " + c.points.toStdString());
        // A fresh window per case keeps the bad cells of one case out of the next.
        auto window = shown();
        Find<QLineEdit>(*window, u"Edit17"_s).setText(c.points);
        // The comma joins both calls into one statement, so the condition covers the rate as well
        // as the threshold.
        if (c.row >= 0)
            SetCell(*window, c.row, 1, c.threshold), SetCell(*window, c.row, 2, c.rate);
        Ok(*window);
        EXPECT_EQ(prompter_.texts(), QStringList{c.refusal});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(settingRows(), 0) << "nothing sent";
    }
}

TEST_P(SystemConfigTest, LevelsAreStoredInGridOrderWithoutGaps)
{
    auto window = shown();
    // Rows 0, 1 and 3 are levels, with row 2 left empty between them. Row 5 has a rate but no
    // points, so it is skipped without a message, whereas points without a rate are refused.
    SetCell(*window, 0, 1, u"100"_s), SetCell(*window, 0, 2, u"0.95"_s);
    SetCell(*window, 1, 1, u"200"_s), SetCell(*window, 1, 2, u"0.9"_s);
    SetCell(*window, 3, 1, u"400"_s), SetCell(*window, 3, 2, u"0.85"_s);
    SetCell(*window, 5, 1, u""_s), SetCell(*window, 5, 2, u"0.5"_s); // a row without points is no level
    Ok(*window);
    EXPECT_EQ(storedLevels(), (QStringList{u"100=0.95"_s, u"200=0.9"_s, u"400=0.85"_s}));

    auto again = shown();
    EXPECT_EQ(GridLevels(*again), (QStringList{u"100=0.95"_s, u"200=0.9"_s, u"400=0.85"_s})) << "read in id order";
    // The rate 0.95 stays in its cell. Emptying the points alone is enough to drop the level, and
    // the save must also delete the row stored earlier.
    SetCell(*again, 0, 1, QString());
    Ok(*again);
    EXPECT_EQ(storedLevels(), (QStringList{u"200=0.9"_s, u"400=0.85"_s})) << "an emptied level is deleted";
}

TEST_P(SystemConfigTest, TypedValuesComeBackAsTyped)
{
    auto window = shown();
    // The value holds the characters "|" and "=", which separate entries in the list of settings,
    // so it would be split if they were not kept apart from the separators.
    Find<QLineEdit>(*window, u"Edit3"_s).setText(u"北京|海淀=1"_s);
    // The apostrophe would end an SQL text literal early if the value were pasted into a statement
    // unescaped.
    Find<QLineEdit>(*window, u"Edit1"_s).setText(u"O'Neil 100%"_s);
    Find<QLineEdit>(*window, u"Edit10"_s).setText(u"SP"_s);
    Find<QSpinBox>(*window, u"SpinEdit4"_s).setValue(42);
    Find<QSpinBox>(*window, u"SpinEdit6"_s).setValue(3);
    Find<QCheckBox>(*window, u"CheckBox14"_s).setChecked(true);
    Find<QCheckBox>(*window, u"CheckBox11"_s).setChecked(true);
    Find<QLineEdit>(*window, u"Edit17"_s).setText(u"1.5"_s);
    Find<QRadioButton>(*window, u"RadioButton2"_s).setChecked(true);
    Ok(*window);
    EXPECT_EQ(stored(u"本单位信息"_s, u"单位地址"_s), u"北京|海淀=1"_s);
    // The radio buttons are stored as the wording of the choice, not as a number or a flag.
    EXPECT_EQ(stored(u"打折配置"_s, u"打折依据"_s), u"按会员级别打折"_s);

    // A new window has to load its values from the server, so matching fields prove the whole way
    // there and back.
    auto again = shown();
    EXPECT_EQ(Find<QLineEdit>(*again, u"Edit3"_s).text(), u"北京|海淀=1"_s);
    EXPECT_EQ(Find<QLineEdit>(*again, u"Edit1"_s).text(), u"O'Neil 100%"_s);
    EXPECT_EQ(Find<QLineEdit>(*again, u"Edit10"_s).text(), u"SP"_s);
    EXPECT_EQ(Find<QSpinBox>(*again, u"SpinEdit4"_s).value(), 42);
    EXPECT_EQ(Find<QSpinBox>(*again, u"SpinEdit6"_s).value(), 3);
    EXPECT_TRUE(Find<QCheckBox>(*again, u"CheckBox14"_s).isChecked());
    EXPECT_TRUE(Find<QCheckBox>(*again, u"CheckBox11"_s).isChecked());
    EXPECT_EQ(Find<QLineEdit>(*again, u"Edit17"_s).text(), u"1.5"_s);
    EXPECT_TRUE(Find<QRadioButton>(*again, u"RadioButton2"_s).isChecked());
}

TEST_P(SystemConfigTest, TheServersRefusalKeepsTheWindowAndTheValues)
{
    addOperator(2, u"收银员"_s, u"pw2"_s, u""_s, {});
    // The login has to be replaced before shown(), which hands main_ to the window.
    main_ = loggedIn(u"收银员"_s, u"pw2"_s);
    auto window = shown();
    Find<QLineEdit>(*window, u"Edit1"_s).setText(u"新单位"_s);
    Ok(*window);
    EXPECT_EQ(prompter_.texts(), QStringList{u"操作失败。"_s}) << "without the configuration right";
    EXPECT_TRUE(window->isVisible());
    // The typed value must survive the refusal, so that the user does not have to enter it again.
    EXPECT_EQ(Find<QLineEdit>(*window, u"Edit1"_s).text(), u"新单位"_s);
    EXPECT_EQ(settingRows(), 0);
}

TEST_P(SystemConfigTest, TheServersRefusalTextIsShownAndTheWindowStays)
{
    auto window = shown();
    // 1e999 is written like a number but exceeds the range of a double, about 1.8e308. It gets
    // past the check that stops "abc" with kPointsRefused and is turned down with a different
    // text, which the window shows in full.
    Find<QLineEdit>(*window, u"Edit17"_s).setText(u"1e999"_s); // a number too large to be stored as one
    Ok(*window);
    EXPECT_EQ(prompter_.texts(), QStringList{u"系统配置中“购买次数积分率”的值“1e999”不是数字，系统配置没有保存。"_s});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(settingRows(), 0);
}

TEST_P(SystemConfigTest, EnterMovesOnAndEscapeClosesWithoutSaving)
{
    auto window = shown();
    PressKey(Find<QLineEdit>(*window, u"Edit1"_s), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), &Find<QLineEdit>(*window, u"Edit2"_s));

    // The page is changed first because a control on a hidden page cannot take the focus.
    window->pages().setCurrentIndex(1);
    PressKey(Find<QLineEdit>(*window, u"Edit7"_s), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), &Find<QSpinBox>(*window, u"SpinEdit1"_s));
    // Key_Enter is the keypad's key and Key_Return the main one; both must move the focus on.
    PressKey(Find<QSpinBox>(*window, u"SpinEdit1"_s), Qt::Key_Enter);
    EXPECT_EQ(window->focusWidget(), &Find<QLineEdit>(*window, u"Edit8"_s));

    window->pages().setCurrentIndex(4);
    QTableWidget &grid = window->levelGrid();
    // Starts in the points column. Enter goes to the rate, then to the points of the next row,
    // passing over column 0 with the level names: (2,1), (2,2), (3,1).
    grid.setCurrentCell(2, 1);
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(std::pair(grid.currentRow(), grid.currentColumn()), std::pair(2, 2));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(std::pair(grid.currentRow(), grid.currentColumn()), std::pair(3, 1)) << "column 1 of the next row";
    grid.edit(grid.currentIndex());
    // An open cell editor is a child of the grid's viewport, and the key must go to it and not to
    // the grid, as it would for a user who is typing.
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(u"300"_s);
    PressKey(*editor, Qt::Key_Return);
    // Qt's item delegates finish an edit on Enter through a queued call, so pending events have to
    // run before the cell is read.
    QApplication::processEvents();
    EXPECT_EQ(grid.item(3, 1)->text(), u"300"_s) << "the typed cell is kept";
    EXPECT_EQ(std::pair(grid.currentRow(), grid.currentColumn()), std::pair(3, 2)) << "Enter while typing moves on";

    // Leaves an unsaved text beside the level typed above, so the count of 0 after Escape shows
    // that both were dropped.
    Find<QLineEdit>(*window, u"Edit1"_s).setText(u"不存"_s);
    PressKey(*window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settingRows(), 0);
}

TEST_P(SystemConfigTest, TheMenuItemOpensTheWindowThroughTheRegistry)
{
    // Triggering a disabled action does nothing, so the test stops here if the item is not
    // enabled.
    ASSERT_TRUE(main_->item(u"N89"_s)->isEnabled());
    QString title;
    // Queued before trigger(), because the callback has to press cancel while the window is open.
    driver_.then([&title](QDialog &dialog) {
        title = dialog.windowTitle();
        dialog.findChild<QPushButton *>(u"取消(&C)"_s)->click();
    });
    main_->item(u"N89"_s)->trigger();
    // Confirms that the callback ran, which means that a dialog really opened.
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(title, u"系统配置"_s);
    EXPECT_EQ(settingRows(), 0) << "cancelled without saving";
}

// Runs every SystemConfigTest once for each engine in kAllEngines.
INSTANTIATE_TEST_SUITE_P(Engines, SystemConfigTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfsystemconfig_test
