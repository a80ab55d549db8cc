// The dial-up panel over a FakeDialUp, in a plain window whose QLabel stands
// for the exchange window's Label2, once for each exchange window's texts.

#include "client/exchange/dial_up_notes.h"
#include "client/exchange/dial_up_panel.h"
#include "platform/dialup/fake_dial_up.h"
#include "platform/ui/scripted_prompter.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace dial_up_panel_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using dialup::DialOutcome;
using dialup::FakeDialUp;

// One row per exchange window. The window name is both the key given to DialUpNotesOf and the
// suffix of the test name, so it has to be unique and made of letters, digits or underscores. The
// texts are UTF-8 and are turned into QString where they are compared.
struct PanelWindowTexts {
    const char *window;
    const char *opening;
    const char *connected;
};

// The texts are spelled out here rather than taken from DialUpNotesOf, so a changed note makes a
// test fail. The first two rows share their opening and differ only in the text shown once the
// line is up.
const PanelWindowTexts kWindows[] = {
    {"TFfdtozb", "注意：如果您是使用电话线进行数据导出，请先使用拨号连接接通线路。",
     "线路已经连通，现在您可以导出数据了。【数据文件应保存到总部的电脑硬盘里。】"},
    {"TFdcalldata", "注意：如果您是使用电话线进行数据导出，请先使用拨号连接接通线路。",
     "线路已经连通，现在您可以导出数据了。【数据文件应保存到总经理的电脑硬盘里。】"},
    {"TFgetfddata", "注意：如果数据在分店的电脑上，请先使用拨号连接接通线路。",
     "线路已经连通，现在您可以导入数据了。【数据文件应在分店的电脑上。】"},
    {"TFdralldata", "注意：如果数据在总部的电脑上，请先使用拨号连接接通线路。",
     "线路已经连通，现在您可以导入数据了。【数据文件应在总部的电脑上。】"},
};

// The fake, noting at each dial what the window shows and whether it is usable.
class WatchedDialUp : public FakeDialUp
{
public:
    using FakeDialUp::FakeDialUp;

    // Not owned. The fixture sets it before any test runs, and dial() reads it without a null
    // check.
    QLabel *status = nullptr;
    QString statusAtDial;
    bool enabledAtDial = true;

    void dial(const QString &name) override
    {
        // Both values are taken before the base call, because the queued outcome played there
        // rewrites the label.
        statusAtDial = status->text();
        enabledAtDial = status->window()->isEnabled();
        FakeDialUp::dial(name);
    }
};

class DialUpPanelTest : public ::testing::TestWithParam<PanelWindowTexts>
{
protected:
    // Dial-up entries (gsm, pppoe, cdma) alternate with ethernet and wifi ones, so a position in
    // the combo box differs from the position here: cdma卡 is fifth in the service but has index 2
    // in the list.
    DialUpPanelTest()
        : dialUp_({{u"拨号A"_s, u"gsm"_s},
                   {u"office-lan"_s, u"ethernet"_s},
                   {u"宽带:家"_s, u"pppoe"_s},
                   {u"home-wifi"_s, u"wifi"_s},
                   {u"cdma卡"_s, u"cdma"_s}})
    {
        const client::DialUpNotes notes = client::DialUpNotesOf(QString::fromUtf8(GetParam().window));
        auto *layout = new QVBoxLayout(&window_);
        status_ = new QLabel(notes.opening);
        // The panel gets the label and the service by reference, so the label is made first. The
        // layout then hands panel and label to window_, which deletes them.
        panel_ = new client::DialUpPanel(dialUp_, *status_, notes.connected);
        layout->addWidget(panel_);
        layout->addWidget(status_);
        dialUp_.status = status_;
        combo_ = panel_->findChild<QComboBox *>(u"ComboBox1"_s);
        window_.show();
    }

    void dropDown()
    {
        // Opening the popup is what makes the panel reload its list. It is closed at once so that
        // the test goes on without an open popup.
        combo_->showPopup();
        combo_->hidePopup();
    }

    // The lookup is not checked, so the name must belong to an existing button of the panel.
    void click(const char *button) { panel_->findChild<QToolButton *>(QString::fromLatin1(button))->click(); }

    QStringList items() const
    {
        QStringList names;
        for (int i = 0; i < combo_->count(); ++i)
            names.append(combo_->itemText(i));
        return names;
    }

    // From now on states_ gets Label2 after each event of the service.
    void watchStates()
    {
        const auto note = [this] { states_.append(status_->text()); };
        // Each wrapper keeps a copy of the handler already in place and calls it first, so the
        // text noted is the one left by the panel's reaction. The panel must therefore have set
        // its handlers before, and a second call in the same test would note every event twice.
        dialUp_.OnDialing = [dialing = dialUp_.OnDialing, note] {
            dialing();
            note();
        };
        dialUp_.OnConnect = [connect = dialUp_.OnConnect, note] {
            connect();
            note();
        };
        dialUp_.OnNotConnected = [failed = dialUp_.OnNotConnected, note](int code, const QString &text) {
            failed(code, text);
            note();
        };
        dialUp_.OnError = [error = dialUp_.OnError, note](const QString &text) {
            error(text);
            note();
        };
    }

    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter scoped_{prompter_};
    // Declared before window_ and so destroyed after it: the panel inside the window goes away
    // while the service it refers to still exists.
    WatchedDialUp dialUp_;
    QWidget window_;
    QLabel *status_ = nullptr;
    client::DialUpPanel *panel_ = nullptr;
    QComboBox *combo_ = nullptr;
    QStringList states_;
};

TEST_P(DialUpPanelTest, ShowsTheWindowsTextsAndControls)
{
    EXPECT_EQ(client::DialUpNotesOf(QString::fromUtf8(GetParam().window)).opening,
              QString::fromUtf8(GetParam().opening));
    EXPECT_EQ(panel_->findChild<QLabel *>(u"Label1"_s)->text(), u"已有的连接："_s);
    const QStringList captions{u"新建连接(&N)"_s, u"编辑连接(&E)"_s, u"删除连接(&S)"_s, u"拨号连接(&D)"_s};
    const char *names[] = {"SpeedButton1", "SpeedButton2", "SpeedButton7", "SpeedButton3"};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(panel_->findChild<QToolButton *>(QString::fromLatin1(names[i]))->text(), captions[i]);
    EXPECT_EQ(combo_->count(), 0) << "nothing is listed before the list drops down";
}

TEST_P(DialUpPanelTest, DropDownHangsUpDialUpLinesOnlyAndSelectsTheFirst)
{
    dialUp_.connectLine(u"office-lan"_s);
    dialUp_.connectLine(u"拨号A"_s);
    dialUp_.connectLine(u"home-wifi"_s);
    dropDown();
    // The order counts: active lines are looked up, the dial-up one is hung up, and only then are
    // the entries read. The two network lines that were also connected stay up.
    EXPECT_EQ(dialUp_.calls(), QStringList({u"activeConnections"_s, u"hangUp 拨号A"_s, u"entries"_s}));
    EXPECT_EQ(dialUp_.lines(), QStringList({u"office-lan"_s, u"home-wifi"_s}));
    EXPECT_EQ(items(), QStringList({u"拨号A"_s, u"宽带:家"_s, u"cdma卡"_s}));
    EXPECT_EQ(combo_->currentIndex(), 0);
}

TEST_P(DialUpPanelTest, NewEntryReloadsWithoutHangingUp)
{
    dialUp_.connectLine(u"拨号A"_s);
    dialUp_.createOnNextDialog({u"新线路"_s, u"gsm"_s});
    click("SpeedButton1");
    // No activeConnections and no hangUp here, unlike a drop-down, which is why 拨号A is still
    // connected below. The new entry comes last, yet the selection goes to the first.
    EXPECT_EQ(dialUp_.calls(), QStringList({u"createEntry"_s, u"entries"_s}));
    EXPECT_EQ(dialUp_.lines(), QStringList{u"拨号A"_s});
    EXPECT_EQ(items().last(), u"新线路"_s);
    EXPECT_EQ(combo_->currentIndex(), 0);
}

TEST_P(DialUpPanelTest, EditAndDeleteWantASelection)
{
    for (const char *button : {"SpeedButton2", "SpeedButton7"}) {
        SCOPED_TRACE(button);
        prompter_.clear();
        // Takes the focus off the combo box, or the second button would pass on the focus left by
        // the first.
        window_.setFocus();
        click(button);
        // An assertion that ends the test, since first() on an empty list is not allowed.
        ASSERT_EQ(prompter_.shown().size(), 1);
        EXPECT_EQ(prompter_.shown().first().text, u"请先选择一个连接。"_s);
        EXPECT_EQ(prompter_.shown().first().caption, u"提示"_s);
        EXPECT_EQ(window_.focusWidget(), combo_);
    }
    EXPECT_TRUE(dialUp_.calls().isEmpty());
}

TEST_P(DialUpPanelTest, EditsAndDeletesTheSelectedEntryWhoseNameStaysUntilTheNextDropDown)
{
    dropDown();
    combo_->setCurrentIndex(1);
    // Drops the calls made by the drop-down, leaving just those of the two buttons.
    dialUp_.clearCalls();
    click("SpeedButton2");
    click("SpeedButton7");
    EXPECT_EQ(dialUp_.calls(), QStringList({u"editEntry 宽带:家"_s, u"deleteEntry 宽带:家"_s}));
    EXPECT_TRUE(prompter_.shown().isEmpty());
    // Deleting does not reload the list, so the name of the deleted entry is still shown. The next
    // drop-down reads the entries again and lists two.
    EXPECT_EQ(items(), QStringList({u"拨号A"_s, u"宽带:家"_s, u"cdma卡"_s}));
    dropDown();
    EXPECT_EQ(items(), QStringList({u"拨号A"_s, u"cdma卡"_s}));
}

TEST_P(DialUpPanelTest, AnEmptyDialHangsUpAndRefuses)
{
    dialUp_.connectLine(u"cdma卡"_s);
    click("SpeedButton3");
    // Nothing has dropped down yet, so the list is empty. The hang-up comes before the check for a
    // selection, and after the refusal neither setCredentials nor dial is called.
    EXPECT_EQ(dialUp_.calls(), QStringList({u"activeConnections"_s, u"hangUp cdma卡"_s}));
    EXPECT_EQ(prompter_.texts(), QStringList{u"请先选中一个已有的连接。"_s});
    EXPECT_EQ(status_->text(), QString::fromUtf8(GetParam().opening));
}

TEST_P(DialUpPanelTest, DialsWithEmptyCredentialsAndShowsTheOutcome)
{
    const QString failure = u"发生如下错误："_s;
    // Each case pairs the queued outcome with the label texts noted after each event. The error
    // case has one text only, because no dialing event comes before it. The code 3 of the busy
    // line appears in no text.
    const struct {
        DialOutcome outcome;
        QStringList states;
    } cases[] = {
        {{DialOutcome::Connected, 0, {}}, {u"正在拨号..."_s, QString::fromUtf8(GetParam().connected)}},
        {{DialOutcome::NotConnected, 3, u"线路忙"_s}, {u"正在拨号..."_s, failure + "线路忙"}},
        {{DialOutcome::Error, 0, u"找不到该连接"_s}, {failure + "找不到该连接"}},
    };
    dropDown();
    combo_->setCurrentIndex(2);
    watchStates();
    for (const auto &each : cases) {
        SCOPED_TRACE(each.states.last().toStdString());
        // Connected anew in every round, so that each dial has a line to hang up first.
        dialUp_.connectLine(u"拨号A"_s);
        dialUp_.clearCalls();
        states_.clear();
        dialUp_.queueDial(each.outcome);
        click("SpeedButton3");
        EXPECT_EQ(dialUp_.calls(), QStringList({u"activeConnections"_s, u"hangUp 拨号A"_s,
                                                u"setCredentials cdma卡 \"\" \"\""_s, u"dial cdma卡"_s}));
        // This holds for the error case too, which raises no dialing event, so the panel itself
        // writes the text before it calls dial.
        EXPECT_EQ(dialUp_.statusAtDial, u"正在拨号..."_s);
        // The window is disabled while dialing and usable again after every outcome, failures
        // included.
        EXPECT_FALSE(dialUp_.enabledAtDial);
        EXPECT_EQ(states_, each.states);
        EXPECT_EQ(status_->text(), each.states.last());
        EXPECT_TRUE(window_.isEnabled());
        // A line left up by the connected case would add another hangUp to the calls of the next
        // round.
        dialUp_.hangUp(u"cdma卡"_s);
    }
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

TEST_P(DialUpPanelTest, WithoutEntriesNothingIsSelected)
{
    // A service of its own with no dial-up entry at all. The panel is declared last, so it is
    // destroyed before the label and the service it refers to.
    FakeDialUp empty({{u"office-lan"_s, u"ethernet"_s}});
    QLabel status;
    client::DialUpPanel panel(empty, status, QString::fromUtf8(GetParam().connected));
    auto *combo = panel.findChild<QComboBox *>(u"ComboBox1"_s);
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(combo->currentText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ExchangeWindows, DialUpPanelTest, ::testing::ValuesIn(kWindows),
                         [](const auto &info) { return std::string(info.param.window); });

} // namespace dial_up_panel_test
