// The client speaks Chinese from its application object on: the locale, the
// standard buttons of Qt's own dialogs, and the calendar of a date picker.

#include "client/shell/session_modes.h"
#include "client/shell/tfdialog.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace chinese_locale_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Checks the Chinese texts that Qt supplies itself, as opposed to the program's own captions. The
// first test needs neither server nor window: it reads the default locale and the button texts
// that are in force once the application object exists. The second builds the dialog in its work
// date mode, opens the date picker's drop-down menu and looks inside it for the calendar.
TEST(ChineseLocale, QtsStandardButtonsSpeakChinese)
{
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QLocale().territory(), QLocale::China);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), u"确定"_s);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), u"取消"_s);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), u"是(&Y)"_s);
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), u"否(&N)"_s);
}

using ChineseCalendarTest = test::ShellFixture;

TEST_F(ChineseCalendarTest, TheDatePickerShowsAChineseMonth)
{
    client::TFdialog dialog({data_, u"2026-12-14"_s});
    // The mode comes before BuildDialog, and the controls are looked up only after it.
    dialog.DialogMode = client::kWorkDateMode;
    dialog.BuildDialog();
    dialog.control<QLineEdit>(u"edit1"_s)->setText(u"2026-12-14"_s);
    dialog.show();
    auto *picker = dialog.control<QToolButton>(u"DateTimePicker2"_s);
    QMenu *drop = picker->menu();
    // popup() returns at once, where exec() would block the test, so the next line waits until the
    // menu is visible.
    drop->popup(picker->mapToGlobal(picker->rect().bottomLeft()));
    ASSERT_TRUE(test::WaitFor([&] { return drop->isVisible(); }));

    const auto *calendar = drop->findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->locale().language(), QLocale::Chinese);
    // The button's object name is internal to QCalendarWidget. The dates above lie in month 12,
    // hence 十二月.
    EXPECT_EQ(calendar->findChild<QToolButton *>(u"qt_calendar_monthbutton"_s)->text(), u"十二月"_s);
    test::SaveScreenshot(*drop, u"calendar-zh.png"_s);
    drop->close();
}

} // namespace chinese_locale_test
