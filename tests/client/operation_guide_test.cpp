// The operation guide: its tick box shows and stores whether the guide opens
// at start-up, however it closes; its buttons open the chooser, the draft
// list or click the main window's items, and the guide stays open.

#include "client/shell/shell_windows.h"
#include "client/shell/tfflow.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace operation_guide_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// These two texts address one row of systemset: kStartUp is its mkey, kGuide its name.
const QString kStartUp = u"启动显示"_s;
const QString kGuide = u"操作流程"_s;

class OperationGuideTest : public test::ShellFixture
{
protected:
    QCheckBox *tickBox(QWidget &guide) { return guide.findChild<QCheckBox *>(u"CheckBox1"_s); }

    // The guide's settings rows as the account set holds them: "name=f_value".
    QStringList stored()
    {
        QStringList rows;
        // Read from the database and not from the guide, so the tests see what was really saved.
        // An empty list means that there is no row, which differs from a row with an empty value.
        for (const db::Row &row :
             accountSet()->query(u"SELECT name, f_value FROM systemset WHERE mkey = ? ORDER BY id"_s, {kStartUp}))
            rows << row.text(u"name") + u'=' + row.text(u"f_value");
        return rows;
    }
};

TEST_F(OperationGuideTest, OpensAtStartUpUntilUntickedAndClosedWithEsc)
{
    setAccountSetting(u"启动显示"_s, u"操作流程"_s, u"true"_s);
    // Registers the real windows instead of fakes, as the guide itself has to open here.
    client::RegisterShellWindows(windows_);
    bool ticked = false;
    // The steps must stand in the order in which start-up shows its dialogs: login, work date,
    // then the guide.
    driver_.then(test::LogInAs(u"超级用户"_s, test::kTestPassword))
        .then(test::ConfirmWorkDate(u"2026-12-14"_s))
        .then([&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"操作向导"_s);
            test::SaveScreenshot(dialog, u"tfflow.png"_s);
            ticked = tickBox(dialog)->isChecked();
            tickBox(dialog)->setChecked(false);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The key is sent to the tick box, as if that had the focus, and has to close the
            // guide from there. The step does not close the dialog itself; if Esc failed, the
            // driver would reject the guide and list it as unexpected.
            QApplication::sendEvent(tickBox(dialog), &escape);
        });
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    // Makes sure that the third step really ran, as otherwise ticked would still hold its initial
    // false.
    ASSERT_TRUE(driver_.done());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(stored(), QStringList{u"操作流程=false"_s});

    // The next start does not open it.
    auto next = loggedIn();
    // No step is queued for a guide at this start, so one that opened would be recorded here.
    EXPECT_TRUE(driver_.unexpected().isEmpty());
}

TEST_F(OperationGuideTest, TickingStoresTrueAndAMissingRowStaysMissing)
{
    // The row exists but its value is empty, which has to count as not ticked.
    setAccountSetting(kStartUp, kGuide, QString());
    auto main = loggedIn();
    {
        // The guide lives on the stack although main is its parent, so it must be destroyed before
        // main. The block sees to that and also ends this guide before the second one is made.
        client::TFflow guide(*main, main.get());
        guide.show();
        EXPECT_FALSE(tickBox(guide)->isChecked());
        tickBox(guide)->setChecked(true);
        // This button closes the guide, and the tick has to be stored on this way out too.
        guide.findChild<QToolButton *>(u"OutlookBtn9"_s)->click();
        EXPECT_FALSE(guide.isVisible());
    }
    EXPECT_EQ(stored(), QStringList{u"操作流程=true"_s});

    // With the row gone, ticking and closing must neither insert a new one nor bring up a message.
    accountSet()->execute(u"DELETE FROM systemset WHERE mkey = ?"_s, {kStartUp});
    client::TFflow guide(*main, main.get());
    guide.show();
    EXPECT_FALSE(tickBox(guide)->isChecked());
    tickBox(guide)->setChecked(true);
    guide.close();
    EXPECT_TRUE(stored().isEmpty()) << "the guide never creates its row";
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_F(OperationGuideTest, ButtonsOpenTheirStepsAndTheGuideStaysOpen)
{
    for (const char *window : {"TFworkinfo", "TFcheckinfo", "TFyjc"})
        fakeWindow(QString::fromLatin1(window));
    // Keeps the guide from opening during the login; the test makes its own.
    setAccountSetting(kStartUp, kGuide, u"false"_s);
    auto main = loggedIn();
    client::TFflow guide(*main, main.get());
    guide.show();
    struct Case {
        QString button;
        QString window; // empty: nothing opens
        QList<QPair<QString, QString>> fields;
    };
    const QString workMode = u"WorkMode"_s;
    const QList<Case> cases = {
        {u"OutlookBtn1"_s, u"TFworkinfo"_s, {{workMode, u"基本信息录入"_s}}},
        {u"OutlookBtn2"_s, u"TFworkinfo"_s, {{workMode, u"期初建帐"_s}}},
        {u"OutlookBtn3"_s, u"TFworkinfo"_s, {{workMode, u"业务录入"_s}}},
        {u"OutlookBtn4"_s, u"TFcheckinfo"_s, {{u"ListMode"_s, u"业务草稿"_s}}},
        {u"OutlookBtn5"_s, u"TFworkinfo"_s, {{workMode, u"业务查询"_s}}},
        {u"OutlookBtn7"_s, u"TFyjc"_s, {}},
        // "年结存" runs what its menu item runs: nothing.
        {u"OutlookBtn6"_s, {}, {}},
        {u"OutlookBtn38"_s, {}, {}},
    };
    for (const Case &c : cases) {
        // Each click is judged alone, so what the previous button opened is dropped first.
        opened_.clear();
        guide.findChild<QToolButton *>(c.button)->click();
        EXPECT_TRUE(guide.isVisible()) << c.button.toStdString();
        // For these buttons the test passes when nothing opened; there is no element 0 to compare.
        if (c.window.isEmpty()) {
            EXPECT_TRUE(opened_.isEmpty()) << c.button.toStdString();
            continue;
        }
        ASSERT_EQ(opened_.size(), 1) << c.button.toStdString();
        EXPECT_EQ(opened_[0].window, c.window) << c.button.toStdString();
        EXPECT_EQ(opened_[0].fields, c.fields) << c.button.toStdString();
    }
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

// A document is saved into a store, and a fresh account set has none.
TEST_F(OperationGuideTest, FirstStepsNameTheStores)
{
    auto main = loggedIn();
    client::TFflow guide(*main, main.get());
    QStringList steps;
    // The labels come in the order of Panel1's children, and the checks below rely on their
    // positions. Blanks around a caption are trimmed off.
    for (const QLabel *label : guide.findChild<QWidget *>(u"Panel1"_s)->findChildren<QLabel *>())
        steps << label->text().trimmed();
    // Guards the reads of steps[1] and steps[2]; the first label is not checked.
    ASSERT_GE(steps.size(), 3);
    EXPECT_EQ(steps[1], u"1、录入基本信息"_s);
    EXPECT_EQ(steps[2], u"先建分店仓库"_s);
}

} // namespace operation_guide_test
