#include "setup/tform1.h"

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
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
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
    OpenedUrls() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(u"file"_s); }

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

// A medium in a temporary folder, its launcher window, and a current folder
// elsewhere, as when the launcher is started through a shortcut. Each
// installer of the medium appends its own path to a log.
class LauncherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(u"desktop"_s));
        ASSERT_TRUE(QDir::setCurrent(startFolder()));
        form_.show();
    }

    void TearDown() override { QDir::setCurrent(previousFolder_); }

    QString startFolder() const { return root_.filePath(u"desktop"_s); }
    QString medium() const { return root_.filePath(u"medium"_s); }

    void addInstaller(const QString &program)
    {
        const QString path = medium() + u'/' + program;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(u"#!/bin/sh\necho '%1' >> '%2'\n"_s.arg(program, log()).toUtf8());
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }

    // The log once it has `count` lines, or as it is when the test's patience ends.
    QStringList started(int count) const
    {
        const QDeadlineTimer deadline(test::kPatienceMs);
        QStringList lines;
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
        T *widget = form_.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return *widget;
    }

    void click(const QString &button) { child<QToolButton>(button).click(); }

    void choose(const QString &edition)
    {
        auto &list = child<QComboBox>(u"ComboBox1"_s);
        list.setCurrentIndex(list.findText(edition));
    }

    QString log() const { return root_.filePath(u"started.log"_s); }

    const QString previousFolder_ = QDir::currentPath();
    QTemporaryDir root_;
    TForm1 form_{medium()};
};

TEST_F(LauncherTest, ShowsTheEditionsAndChoosesTheFirst)
{
    EXPECT_EQ(form_.windowTitle(), u"《Vendaro》行业管理软件系列"_s);
    EXPECT_EQ(form_.size(), QSize(491, 339));
    EXPECT_EQ(form_.minimumSize(), form_.maximumSize());
    EXPECT_FALSE(form_.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form_.windowFlags() & Qt::WindowSystemMenuHint);
    const QPoint offCentre = form_.frameGeometry().center() - form_.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 8) << "centred but for the frame";
    EXPECT_EQ(child<QWidget>(u"ScrollBox1"_s).geometry(), QRect(0, 0, 491, 265));

    QStringList lines;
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
    click(u"SpeedButton1"_s);
    EXPECT_EQ(started(2), QStringList({u"Esmond版/setup"_s, u"Esmond版/setup"_s}));
    EXPECT_EQ(QDir::currentPath(), medium()) << "the launcher's folder stays current";

    choose(u"Astrel版"_s);
    click(u"SpeedButton1"_s);
    EXPECT_EQ(started(3).last(), u"Astrel版/setup"_s);
}

TEST_F(LauncherTest, StartsTheDatabaseInstallerAndPassesOverAMissingOneInSilence)
{
    addInstaller(u"INTERBASE/Setup"_s);
    choose(u"Dulvik版"_s);
    testing::internal::CaptureStderr();
    click(u"SpeedButton1"_s);
    const std::string errors = testing::internal::GetCapturedStderr();
    click(u"SpeedButton4"_s);

    EXPECT_EQ(started(1), QStringList(u"INTERBASE/Setup"_s));
    EXPECT_NE(errors.find("Dulvik版/setup"), std::string::npos) << errors;
    QWidgetList shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window;
    EXPECT_EQ(shown, QWidgetList({&form_})) << "no message";
    EXPECT_TRUE(form_.isVisible());
}

TEST_F(LauncherTest, AMediumFolderThatCannotBeEnteredStartsNothing)
{
    click(u"SpeedButton4"_s);
    EXPECT_EQ(QDir::currentPath(), startFolder());
    EXPECT_TRUE(form_.isVisible());
}

TEST_F(LauncherTest, EscapeClosesWhereverTheFocusIs)
{
    for (const QString &target : {u"ComboBox1"_s, u"SpeedButton1"_s, u"Form1"_s}) {
        form_.show();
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
    const QList<std::pair<QWidget *, std::pair<QColor, bool>>> moves{
        {&link, red}, {&intro, blue}, {&link, red}, {&child<QWidget>(u"ScrollBox1"_s), blue}};
    for (const auto &[widget, expected] : moves) {
        moveOver(*widget);
        EXPECT_EQ(look(), expected) << widget->objectName().toStdString();
    }
}

TEST_F(LauncherTest, TheLinkOpensTheStepsPageOfTheCurrentFolder)
{
    OpenedUrls opened;
    auto &link = child<QLabel>(u"Label11"_s);
    const auto clickLink = [&link] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&link, &event);
        }
    };
    clickLink();
    ASSERT_TRUE(QDir().mkpath(medium()));
    click(u"SpeedButton4"_s);
    clickLink();
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl::fromLocalFile(startFolder() + u'/' + kStepsPage),
                                        QUrl::fromLocalFile(medium() + u'/' + kStepsPage)}));
}

} // namespace tform1_test
} // namespace kalvo::setup

#include "tform1_test.moc"
