// The month-end window on a real server: the dates and the name it shows,
// a closing under the proposed name that moves the business date, the
// refusals that send nothing, the server's refusal that keeps the window
// open, and the menu command "月结存".

#include "client/documents/documents_windows.h"
#include "client/documents/month_end.h"
#include "client/documents/tfyjc.h"
#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/key_typing.h"
#include "tests/client/screenshot.h"
#include "tests/support/test_databases.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tfyjc_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::TFyjc;

// The clerk exists only in tests that add it, and they give it different rights: none for the
// refusals, the month-end right for the menu command.
const QString kClerk = u"李四"_s;
const QString kClerkPassword = u"pw2"_s;

// The three texts the window shows on opening. The defaulted comparison lets one check cover them
// together.
struct WindowTexts {
    QString start, end, name;
    bool operator==(const WindowTexts &) const = default;
};

// Reads the controls by their object names: Label5 holds the start, Label7 the end and Edit1 the
// name. The pointers are used directly, so a control renamed in the window must be renamed here
// too.
WindowTexts TextsOf(const TFyjc &window)
{
    return {window.findChild<QLabel *>(u"Label5"_s)->text(), window.findChild<QLabel *>(u"Label7"_s)->text(),
            window.findChild<QLineEdit *>(u"Edit1"_s)->text()};
}

using kalvo::test::PressKey;

// The document windows are registered in the constructor, so that opening TFyjc by name reaches
// the real window. The constructor runs before SetUp can check the engine, which is why the
// parameter passes through UsableEngine first. Tests set the months, log in with a business date,
// work in the window through open() and then compare messages and stored months.
class MonthEndWindowTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    MonthEndWindowTest() : ShellFixture(test::UsableEngine(GetParam())) { client::RegisterDocumentWindows(windows_); }

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // The months of the set: "2006-02" closed and, when `openStart` is given, the open month.
    void setMonths(const std::optional<QString> &openStart)
    {
        auto db = accountSet();
        // The table is emptied first, so a test can call this for case after case and start from
        // the same months.
        db->execute(u"DELETE FROM monthtable"_s);
        const QString month = u"INSERT INTO monthtable (id, yf, qsdate, zzdate) VALUES (?, ?, ?, ?)"_s;
        db->execute(month, {db::NextTableId(*db, u"monthtable"_s), u"2006-02"_s, u"2006-02-01"_s, u"2006-02-28"_s});
        // Without a start no open month is written, which the window takes as the opening phase.
        // The open month has its fixed name and an empty end date.
        if (openStart)
            db->execute(month, {db::NextTableId(*db, u"monthtable"_s), client::kOpenMonth, *openStart, QString()});
    }

    // The months as "name start end", in the order of their start.
    QStringList months()
    {
        QStringList texts;
        for (const db::Row &row : accountSet()->query(u"SELECT yf, qsdate, zzdate FROM monthtable ORDER BY qsdate"_s))
            texts << QStringList{row.text(u"yf"), row.text(u"qsdate"), row.text(u"zzdate")}.join(u' ').trimmed();
        return texts;
    }

    // Opens the window through the registry; `step` works in it; a window left open is closed.
    void open(client::TFmain &main, std::function<void(TFyjc &)> step)
    {
        // The step is queued before the window is opened, because OpenWindow does not return while
        // the dialog runs. The cast to a reference throws if another dialog appears.
        driver_.then([step](QDialog &dialog) {
            auto &window = dynamic_cast<TFyjc &>(dialog);
            step(window);
            // A refusal leaves the window open. It has to be closed here, or OpenWindow would not
            // come back to the test.
            if (window.isVisible())
                window.reject();
        });
        main.OpenWindow({u"TFyjc"_s, {}});
        // Shows that the window really appeared and the step ran; otherwise the checks inside it
        // would be skipped unnoticed.
        EXPECT_TRUE(driver_.done());
    }
};

TEST_P(MonthEndWindowTest, ClosesTheMonthUnderTheProposedNameAndTheBusinessDateMovesToTheNextMonth)
{
    setMonths(u"2006-03-01"_s);
    auto main = loggedIn(kalvo::kSuperUser, test::kTestPassword, u"2006-03-31"_s);
    open(*main, [this](TFyjc &window) {
        // The start is that of the open month, the end is the business date, and the proposed name
        // is the year and month, "2006-03".
        EXPECT_EQ(TextsOf(window), (WindowTexts{u"2006-03-01"_s, u"2006-03-31"_s, u"2006-03"_s}));
        test::SaveScreenshot(window, u"month-end.png"_s);
        // The question is asked during the click, so its answer must be waiting beforehand.
        prompter_.queueAnswer(ui::Button::Yes);
        window.findChild<QToolButton *>(u"SpeedButton1"_s)->click();
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(prompter_.texts(), (QStringList{client::kMonthEndQuestion,
                                              u"月结存已完成,从现在开始进入下一个月。业务日期已改为2006-04-01。"_s}));
    // The open month takes the name and the end date, and a new open month starts on the following
    // day: 2006-03-31 leads to 2006-04-01. The closed February stays as it was.
    EXPECT_EQ(months(), (QStringList{u"2006-02 2006-02-01 2006-02-28"_s, u"2006-03 2006-03-01 2006-03-31"_s,
                                     u"本月 2006-04-01"_s}));
    // The new date must reach both the session's login data and the status bar, which would
    // otherwise show the old day until the next login.
    EXPECT_EQ(main->login().WorkDate, u"2006-04-01"_s);
    EXPECT_EQ(main->statusPanelTexts().value(0).trimmed(), u"当前日期：2006-04-01"_s);
}

// The shortest month possible: start and end are both 2006-03-01, so the next one starts on
// 2006-03-02. Enter in the name box must do the same as the button.
TEST_P(MonthEndWindowTest, ABusinessDateOnTheMonthsFirstDayClosesByEnter)
{
    setMonths(u"2006-03-01"_s);
    auto main = loggedIn(kalvo::kSuperUser, test::kTestPassword, u"2006-03-01"_s);
    open(*main, [this](TFyjc &window) {
        prompter_.queueAnswer(ui::Button::Yes);
        PressKey(*window.findChild<QLineEdit *>(u"Edit1"_s), Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(prompter_.texts(), (QStringList{client::kMonthEndQuestion, client::MonthEndDoneText(u"2006-03-02"_s)}));
    EXPECT_EQ(months().last(), u"本月 2006-03-02"_s);
    EXPECT_EQ(main->login().WorkDate, u"2006-03-02"_s);
}

// Run by an operator without "月结存权限": whatever reached the server would
// come back as its refusal of the right.
TEST_P(MonthEndWindowTest, RefusalsKeepTheWindowOpenAndSendNothing)
{
    addOperator(2, kClerk, kClerkPassword, QString(), {});
    // What the months and the login are, which name replaces the proposed one, and the answers to
    // queue. The shown texts are those before the name is replaced; the boxes are listed in the
    // order of their appearance.
    struct Case {
        const char *what;
        std::optional<QString> openStart;
        QString workDate;
        QString name;
        QList<ui::Button> answers;
        WindowTexts shown;
        QStringList boxes;
    };
    const QString march = u"2006-03-01"_s;
    const QString endOfMarch = u"2006-03-31"_s;
    const WindowTexts marchShown{march, endOfMarch, u"2006-03"_s};
    // The order of the checks can be read from the boxes: an empty name, the opening phase and a
    // date before the start are refused before the question, a used name after it has been
    // answered Yes. In the opening phase both dates are blank, but a name is still proposed. The
    // last case does reach the server and gives the refusal of the right that must be absent from
    // the others.
    const QList<Case> cases = {
        {"an empty name", march, endOfMarch, QString(), {}, marchShown, {client::kNoMonthName}},
        {"the opening phase",
         std::nullopt,
         endOfMarch,
         u"2006-03"_s,
         {},
         {QString(), QString(), u"2006-03"_s},
         {client::kOpeningPhase}},
        {"a date before the start",
         march,
         u"2006-02-28"_s,
         u"2006-02"_s,
         {},
         {march, u"2006-02-28"_s, u"2006-02"_s},
         {client::kBeforeMonthStart}},
        {"the open month's name",
         march,
         endOfMarch,
         client::kOpenMonth,
         {ui::Button::Yes},
         marchShown,
         {client::kMonthEndQuestion, client::kMonthNameUsed}},
        {"an earlier month's name",
         march,
         endOfMarch,
         u"2006-02"_s,
         {ui::Button::Yes},
         marchShown,
         {client::kMonthEndQuestion, client::kMonthNameUsed}},
        {"the question answered No",
         march,
         endOfMarch,
         u"2006-03"_s,
         {ui::Button::No},
         marchShown,
         {client::kMonthEndQuestion}},
        {"the server refuses the right",
         march,
         endOfMarch,
         u"2006-03"_s,
         {ui::Button::Yes},
         marchShown,
         {client::kMonthEndQuestion, reply::kNoRight}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setMonths(c.openStart);
        const QStringList before = months();
        prompter_.clear();
        // A new login per case is needed because the business date is given there.
        auto main = loggedIn(kClerk, kClerkPassword, c.workDate);
        open(*main, [&](TFyjc &window) {
            // The proposed texts are compared first, since the next line overwrites the name.
            EXPECT_EQ(TextsOf(window), c.shown);
            window.findChild<QLineEdit *>(u"Edit1"_s)->setText(c.name);
            for (ui::Button answer : c.answers)
                prompter_.queueAnswer(answer);
            window.SpeedButton1Click();
            EXPECT_TRUE(window.isVisible());
        });
        EXPECT_EQ(prompter_.texts(), c.boxes);
        // Whatever refused the closing, the stored months must be exactly those set up for the
        // case.
        EXPECT_EQ(months(), before);
    }
}

TEST_P(MonthEndWindowTest, TheMenuCommandOpensTheWindowForTheRightOnly)
{
    setMonths(u"2006-03-01"_s);
    addOperator(2, kClerk, kClerkPassword, QString(), {{u"月结存权限"_s, u"true"_s}});
    addOperator(3, u"王五"_s, u"pw3"_s, QString(), {{u"月结存权限"_s, u"false"_s}});

    auto main = loggedIn(kClerk, kClerkPassword, u"2006-03-31"_s);
    ASSERT_TRUE(main->item(u"N34"_s)->isEnabled());
    bool opened = false;
    // The dialog is taken by pointer, so a wrong window gives false in the check below and no
    // exception. Escape closes it without a question or a message.
    driver_.then([&](QDialog &dialog) {
        opened = dynamic_cast<TFyjc *>(&dialog) != nullptr;
        EXPECT_EQ(dialog.windowTitle(), u"月结存"_s);
        PressKey(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    main->clickItem(u"N34"_s);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompter_.texts().isEmpty());
    // The first session ends before the second login. Assigning alone would create the new main
    // window while the old one still existed.
    main.reset();

    main = loggedIn(u"王五"_s, u"pw3"_s, u"2006-03-31"_s);
    // The dialogs seen so far are the measure: the list must not grow when the command is refused.
    // The right is stored for this operator, but as "false", which must count as not having it.
    const QStringList seen = driver_.seen();
    main->clickItem(u"N34"_s);
    EXPECT_EQ(driver_.seen(), seen) << "no window opened";
    EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoRight});
}

INSTANTIATE_TEST_SUITE_P(Engines, MonthEndWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfyjc_test
