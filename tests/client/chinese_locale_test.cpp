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

using namespace kalvo;

namespace {

TEST(ChineseLocale, QtsStandardButtonsSpeakChinese)
{
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QLocale().territory(), QLocale::China);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), QStringLiteral("否(&N)"));
}

using ChineseCalendarTest = test::ShellFixture;

TEST_F(ChineseCalendarTest, TheDatePickerShowsAChineseMonth)
{
    client::TFdialog dialog({data_, QStringLiteral("2026-12-14")});
    dialog.DialogMode = client::kWorkDateMode;
    dialog.BuildDialog();
    dialog.control<QLineEdit>(QStringLiteral("edit1"))->setText(QStringLiteral("2026-12-14"));
    dialog.show();
    auto *picker = dialog.control<QToolButton>(QStringLiteral("DateTimePicker2"));
    QMenu *drop = picker->menu();
    drop->popup(picker->mapToGlobal(picker->rect().bottomLeft()));
    ASSERT_TRUE(test::WaitFor([&] { return drop->isVisible(); }));

    const auto *calendar = drop->findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->locale().language(), QLocale::Chinese);
    EXPECT_EQ(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(),
              QStringLiteral("十二月"));
    test::SaveScreenshot(*drop, QStringLiteral("calendar-zh.png"));
    drop->close();
}

} // namespace
