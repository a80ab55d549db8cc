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

using namespace kalvo;

namespace {

const QString kStartUp = QStringLiteral("启动显示");
const QString kGuide = QStringLiteral("操作流程");

class OperationGuideTest : public test::ShellFixture
{
protected:
    QCheckBox *tickBox(QWidget &guide) { return guide.findChild<QCheckBox *>(QStringLiteral("CheckBox1")); }

    // The guide's settings rows as the account set holds them: "name=f_value".
    QStringList stored()
    {
        QStringList rows;
        for (const db::Row &row : accountSet()->query(
                 QStringLiteral("SELECT name, f_value FROM systemset WHERE mkey = ? ORDER BY id"), {kStartUp}))
            rows << row.text(u"name") + u'=' + row.text(u"f_value");
        return rows;
    }
};

TEST_F(OperationGuideTest, OpensAtStartUpUntilUntickedAndClosedWithEsc)
{
    setAccountSetting(QStringLiteral("启动显示"), QStringLiteral("操作流程"), QStringLiteral("true"));
    client::RegisterShellWindows(windows_);
    bool ticked = false;
    driver_.then(test::LogInAs(QStringLiteral("超级用户"), test::kTestPassword))
        .then(test::ConfirmWorkDate(QStringLiteral("2026-12-14")))
        .then([&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("操作向导"));
            test::SaveScreenshot(dialog, QStringLiteral("tfflow.png"));
            ticked = tickBox(dialog)->isChecked();
            tickBox(dialog)->setChecked(false);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(tickBox(dialog), &escape);
        });
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    ASSERT_TRUE(driver_.done());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("操作流程=false")});

    // The next start does not open it.
    auto next = loggedIn();
    EXPECT_TRUE(driver_.unexpected().isEmpty());
}

TEST_F(OperationGuideTest, TickingStoresTrueAndAMissingRowStaysMissing)
{
    setAccountSetting(kStartUp, kGuide, QString());
    auto main = loggedIn();
    {
        client::TFflow guide(*main, main.get());
        guide.show();
        EXPECT_FALSE(tickBox(guide)->isChecked());
        tickBox(guide)->setChecked(true);
        guide.findChild<QToolButton *>(QStringLiteral("OutlookBtn9"))->click();
        EXPECT_FALSE(guide.isVisible());
    }
    EXPECT_EQ(stored(), QStringList{QStringLiteral("操作流程=true")});

    accountSet()->execute(QStringLiteral("DELETE FROM systemset WHERE mkey = ?"), {kStartUp});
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
    setAccountSetting(kStartUp, kGuide, QStringLiteral("false"));
    auto main = loggedIn();
    client::TFflow guide(*main, main.get());
    guide.show();
    struct Case {
        QString button;
        QString window; // empty: nothing opens
        QList<QPair<QString, QString>> fields;
    };
    const QString workMode = QStringLiteral("WorkMode");
    const QList<Case> cases = {
        {QStringLiteral("OutlookBtn1"), QStringLiteral("TFworkinfo"), {{workMode, QStringLiteral("基本信息录入")}}},
        {QStringLiteral("OutlookBtn2"), QStringLiteral("TFworkinfo"), {{workMode, QStringLiteral("期初建帐")}}},
        {QStringLiteral("OutlookBtn3"), QStringLiteral("TFworkinfo"), {{workMode, QStringLiteral("业务录入")}}},
        {QStringLiteral("OutlookBtn4"),
         QStringLiteral("TFcheckinfo"),
         {{QStringLiteral("ListMode"), QStringLiteral("业务草稿")}}},
        {QStringLiteral("OutlookBtn5"), QStringLiteral("TFworkinfo"), {{workMode, QStringLiteral("业务查询")}}},
        {QStringLiteral("OutlookBtn7"), QStringLiteral("TFyjc"), {}},
        // "年结存" runs what its menu item runs: nothing.
        {QStringLiteral("OutlookBtn6"), {}, {}},
        {QStringLiteral("OutlookBtn38"), {}, {}},
    };
    for (const Case &c : cases) {
        opened_.clear();
        guide.findChild<QToolButton *>(c.button)->click();
        EXPECT_TRUE(guide.isVisible()) << c.button.toStdString();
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
    for (const QLabel *label : guide.findChild<QWidget *>(QStringLiteral("Panel1"))->findChildren<QLabel *>())
        steps << label->text().trimmed();
    ASSERT_GE(steps.size(), 3);
    EXPECT_EQ(steps[1], QStringLiteral("1、录入基本信息"));
    EXPECT_EQ(steps[2], QStringLiteral("先建分店仓库"));
}

} // namespace
