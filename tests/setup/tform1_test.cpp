/*
 * Drives the setup launcher's window as a user would and checks what it shows, which installers it
 * starts and what it tells the user. Each test gets a throwaway medium and a new window, whose
 * widgets are found by object name. Installers are small scripts writing to a log, which is polled
 * because they run as processes of their own; messages land in a scripted prompter and opened
 * pages in OpenedUrls. The process's current folder is shared state: it begins outside the medium,
 * a start moves it there, and TearDown puts it back.
 */
#include "setup/tform1.h"

#include "platform/ui/scripted_prompter.h"
#include "platform/widgets/widget_prompter.h"
#include "tests/support/patience.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace kalvo::setup {
namespace tform1_test {

using namespace Qt::StringLiterals;

const QString kStepsPage = u"软件安装使用步骤.htm"_s;

// Stands in for the desktop's file handler: records what the launcher asks it to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // Qt calls the handler by its name, so open must stay a slot that takes a QUrl. Only file URLs
    // are caught.
    OpenedUrls() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(u"file"_s); }

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

// A medium in a temporary folder, its launcher window, and a current folder
// elsewhere, as when the launcher is started through a shortcut. Each
// installer of the medium appends its own path to a log; the message boxes
// are recorded.
class LauncherTest : public testing::Test
{
protected:
    // Makes the start folder but not the medium's: that one appears only when a test calls
    // addInstaller or addPage for it, and one test relies on its absence.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(u"desktop"_s));
        ASSERT_TRUE(QDir::setCurrent(startFolder()));
        form_.show();
    }

    // Runs before root_ is destroyed and its folder deleted, so the process is not left in a
    // folder that is gone.
    void TearDown() override { QDir::setCurrent(previousFolder_); }

    QString startFolder() const { return root_.filePath(u"desktop"_s); }
    QString medium() const { return root_.filePath(u"medium"_s); }

    // With executable false the script exists but lacks the execute permission, which the launcher
    // reports differently from a missing file.
    void addInstaller(const QString &program, bool executable = true)
    {
        const QString path = medium() + u'/' + program;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(u"#!/bin/sh\necho '%1' >> '%2'\n"_s.arg(program, log()).toUtf8());
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        if (executable)
            ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }

    // The page stays empty, since only its presence and path matter. The folder is made first
    // because the file cannot be created without it.
    void addPage(const QString &folder)
    {
        QFile page(folder + u'/' + kStepsPage);
        ASSERT_TRUE(QDir().mkpath(folder) && page.open(QIODevice::WriteOnly));
    }

    // The log once it has `count` lines, or as it is when the test's patience ends.
    QStringList started(int count) const
    {
        const QDeadlineTimer deadline(test::kPatienceMs);
        QStringList lines;
        // Reads at least once, and a log that does not exist yet counts as no lines. Lines beyond
        // the count are returned too, so a surplus start already logged fails the comparison.
        do {
            QFile file(log());
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= count)
                break;
            QThread::msleep(10);
        } while (!deadline.hasExpired());
        return lines;
    }

    template <typename T>
    T &child(const QString &name)
    {
        // Searches all descendants by name and type; a base class matches as well, so
        // child<QWidget> finds a widget of any class.
        T *widget = form_.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return *widget;
    }

    void click(const QString &button) { child<QToolButton>(button).click(); }

    void choose(const QString &edition)
    {
        auto &list = child<QComboBox>(u"ComboBox1"_s);
        // An unknown edition gives index -1, which leaves the list with nothing chosen.
        list.setCurrentIndex(list.findText(edition));
    }

    QString log() const { return root_.filePath(u"started.log"_s); }

    // Taken when the fixture is constructed, before SetUp changes the current folder.
    const QString previousFolder_ = QDir::currentPath();
    // The order of these members matters: form_ takes its medium path from root_, and on
    // destruction the window goes first, then the prompter's scope, then the prompter itself.
    QTemporaryDir root_;
    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter prompts_{prompter_};
    TForm1 form_{medium()};
};

TEST_F(LauncherTest, ShowsTheEditionsAndChoosesTheFirst)
{
    EXPECT_EQ(form_.windowTitle(), u"《Vendaro》行业管理软件系列"_s);
    EXPECT_EQ(form_.size(), QSize(491, 339));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(form_.minimumSize(), form_.maximumSize());
    EXPECT_FALSE(form_.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form_.windowFlags() & Qt::WindowSystemMenuHint);
    const QPoint offCentre = form_.frameGeometry().center() - form_.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 8) << "centred but for the frame";
    EXPECT_EQ(child<QWidget>(u"ScrollBox1"_s).geometry(), QRect(0, 0, 491, 265));

    QStringList lines;
    // Children are found in the order the parent holds them, so this checks the sequence of the
    // lines as well as their texts.
    for (const QLabel *label : child<QWidget>(u"ScrollBox1"_s).findChildren<QLabel *>())
        lines << label->text();
    EXPECT_EQ(lines,
              QStringList({u"《Vendaro》是由以下几个软件组成的行业管理软件系列："_s, u"1、Astrel版"_s, u"2、Bovrin版"_s,
                           u"3、Cendra版"_s, u"4、Dulvik版"_s, u"5、Esmond版"_s, u"6、Faldor软件"_s,
                           u"【注：数据库安装完成后请重新启动计算机。重启动后请先运行服务器程序。】"_s,
                           u"【请参看：软件安装使用步骤】"_s}));
    EXPECT_EQ(form_.findChildren<QLabel *>().last()->text(), u"您将安装的软件："_s);
    EXPECT_EQ(child<QLabel>(u"Label11"_s).cursor().shape(), Qt::PointingHandCursor);

    const QList<std::tuple<QString, QString, QSize>> buttons{
        {u"SpeedButton1"_s, u"安装(&S)"_s, {77, 25}},
        {u"SpeedButton2"_s, u"退出(&C)"_s, {77, 25}},
        {u"SpeedButton4"_s, u"安装数据库(&Z)"_s, {106, 25}},
    };
    for (const auto &[name, caption, size] : buttons) {
        EXPECT_EQ(child<QToolButton>(name).text(), caption);
        EXPECT_EQ(child<QToolButton>(name).size(), size) << name.toStdString();
    }

    auto &list = child<QComboBox>(u"ComboBox1"_s);
    EXPECT_FALSE(list.isEditable());
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    EXPECT_EQ(items, QStringList(
                         {u"Astrel版"_s, u"Bovrin版"_s, u"Cendra版"_s, u"Dulvik版"_s, u"Esmond版"_s, u"Faldor软件"_s}));
    EXPECT_EQ(list.currentIndex(), 0);

    QDir().mkpath(KALVO_SCREENSHOT_DIR);
    EXPECT_TRUE(form_.grab().save(QStringLiteral(KALVO_SCREENSHOT_DIR "/pinstall.png")));

    // Moves the choice off the first edition, so that the 0 after the next show can only come from
    // showing the window.
    list.setCurrentIndex(4);
    form_.hide();
    form_.show();
    EXPECT_EQ(list.currentIndex(), 0) << "every show chooses the first edition";
}

TEST_F(LauncherTest, StartsTheChosenEditionFromTheLauncherFolder)
{
    addInstaller(u"Esmond版/setup"_s);
    addInstaller(u"Astrel版/setup"_s);
    choose(u"Esmond版"_s);
    click(u"SpeedButton1"_s);
    // The first click starts from the desktop folder, the second with the medium already current;
    // both must find the same installer.
    click(u"SpeedButton1"_s);
    // Waiting for both lines before the next start keeps a slow Esmond版 script from logging after
    // Astrel版, which the check of the last line needs.
    EXPECT_EQ(started(2), QStringList({u"Esmond版/setup"_s, u"Esmond版/setup"_s}));
    EXPECT_EQ(QDir::currentPath(), medium()) << "the launcher's folder stays current";

    choose(u"Astrel版"_s);
    click(u"SpeedButton1"_s);
    EXPECT_EQ(started(3).last(), u"Astrel版/setup"_s);
    const QString esmond = u"已启动Esmond版的安装程序 %1/Esmond版/setup。"_s.arg(medium());
    EXPECT_EQ(prompter_.texts(),
              QStringList({esmond, esmond, u"已启动Astrel版的安装程序 %1/Astrel版/setup。"_s.arg(medium())}));
}

// An installer that is missing or may not be run is told, the launcher stays
// open, and the next one starts.
TEST_F(LauncherTest, AnInstallerThatCannotStartIsToldAndTheNextOneStarts)
{
    // This also creates the medium's folder, so the Dulvik版 attempt gets as far as finding its own
    // installer missing.
    addInstaller(u"INTERBASE/Setup"_s);
    addInstaller(u"Bovrin版/setup"_s, false);
    choose(u"Dulvik版"_s);
    click(u"SpeedButton1"_s);
    choose(u"Bovrin版"_s);
    click(u"SpeedButton1"_s);
    click(u"SpeedButton4"_s);

    EXPECT_EQ(started(1), QStringList(u"INTERBASE/Setup"_s));
    EXPECT_EQ(prompter_.texts(),
              QStringList({u"没有启动Dulvik版的安装程序：安装盘上没有 %1/Dulvik版/setup。"_s.arg(medium()),
                           u"没有启动Bovrin版的安装程序：%1/Bovrin版/setup 没有执行权限。"_s.arg(medium()),
                           u"已启动数据库的安装程序 %1/INTERBASE/Setup。"_s.arg(medium())}));
    EXPECT_TRUE(form_.isVisible());
}

TEST_F(LauncherTest, AMediumFolderThatCannotBeEnteredStartsNothingAndSaysWhy)
{
    // No installer or page was added, so the medium's folder does not exist and the current folder
    // must stay where it was.
    click(u"SpeedButton4"_s);
    EXPECT_EQ(QDir::currentPath(), startFolder());
    EXPECT_EQ(
        prompter_.texts(),
        QStringList(u"没有启动数据库的安装程序：安装盘的文件夹 %1 不能进入（文件或文件夹不存在）。"_s.arg(medium())));
    EXPECT_TRUE(form_.isVisible());
}

// What the user sees: a message box over the launcher.
TEST_F(LauncherTest, ScreenshotsTheMessageOfAMissingInstaller)
{
    widgets::WidgetPrompter boxes;
    // Replaces the fixture's recording prompter until the end of this test, so that a real message
    // box opens.
    ui::ScopedPrompter realBoxes(boxes);
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Null until the box is up; the timer then simply tries again 10 ms later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        shown = box->text();
        QDir().mkpath(KALVO_SCREENSHOT_DIR);
        EXPECT_TRUE(box->grab().save(QStringLiteral(KALVO_SCREENSHOT_DIR "/pinstall-message.png")));
        box->accept();
    });
    // Must run before the click, which returns only once the modal box is closed; the timer fires
    // inside the box's own event loop and accepts it.
    answer.start(10);
    click(u"SpeedButton4"_s);
    EXPECT_EQ(shown, u"没有启动数据库的安装程序：安装盘的文件夹 %1 不能进入（文件或文件夹不存在）。"_s.arg(medium()));
}

TEST_F(LauncherTest, EscapeClosesWhereverTheFocusIs)
{
    for (const QString &target : {u"ComboBox1"_s, u"SpeedButton1"_s, u"Form1"_s}) {
        form_.show();
        // The form is not its own descendant, so child would not find Form1.
        QWidget &focus = target == form_.objectName() ? form_ : child<QWidget>(target);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&focus, &escape);
        EXPECT_FALSE(form_.isVisible()) << target.toStdString();
    }
    form_.show();
    click(u"SpeedButton2"_s);
    EXPECT_FALSE(form_.isVisible());
}

TEST_F(LauncherTest, TheLinkLightsUpUnderTheMouse)
{
    auto &link = child<QLabel>(u"Label11"_s);
    const auto moveOver = [](QWidget &widget) {
        // The event is sent straight to the widget, so the result does not depend on where the
        // real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    };
    const auto look = [&link] {
        return std::pair(link.palette().color(QPalette::WindowText), link.font().underline());
    };
    const std::pair blue(QColor(Qt::blue), false);
    const std::pair red(QColor(Qt::red), true);
    EXPECT_EQ(look(), blue);

    QLabel &intro = *child<QWidget>(u"ScrollBox1"_s).findChildren<QLabel *>().first();
    // The link is lit a second time before the move to the scroll box; otherwise it would already
    // be blue and that last step would prove nothing.
    const QList<std::pair<QWidget *, std::pair<QColor, bool>>> moves{
        {&link, red}, {&intro, blue}, {&link, red}, {&child<QWidget>(u"ScrollBox1"_s), blue}};
    for (const auto &[widget, expected] : moves) {
        moveOver(*widget);
        EXPECT_EQ(look(), expected) << widget->objectName().toStdString();
    }
}

TEST_F(LauncherTest, TheLinkOpensTheStepsPageOfTheCurrentFolderAndSaysSo)
{
    OpenedUrls opened;
    auto &link = child<QLabel>(u"Label11"_s);
    const auto clickLink = [&link] {
        // A click is a press and then a release. In the release the left button is the one that
        // changed but is no longer among those held down.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&link, &event);
        }
    };
    clickLink();
    addPage(startFolder());
    clickLink();
    // Creates the medium's folder too, so the database button can enter it although no installer
    // is there. That makes the medium current, and the next click on the link opens the page there
    // instead of the one in the start folder.
    addPage(medium());
    click(u"SpeedButton4"_s);
    clickLink();
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl::fromLocalFile(startFolder() + u'/' + kStepsPage),
                                        QUrl::fromLocalFile(medium() + u'/' + kStepsPage)}));
    const QStringList texts = prompter_.texts();
    // One message for each of the three link clicks and one, texts[2], for the database button.
    // The assertion ends the test before the indexing below could run past the list.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], u"没有找到安装步骤的说明 %1/%2。"_s.arg(startFolder(), kStepsPage));
    EXPECT_EQ(texts[1], u"已打开安装步骤的说明 %1/%2。"_s.arg(startFolder(), kStepsPage));
    EXPECT_EQ(texts[3], u"已打开安装步骤的说明 %1/%2。"_s.arg(medium(), kStepsPage));
}

} // namespace tform1_test
} // namespace kalvo::setup

#include "tform1_test.moc"
