#include "tests/client/screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace kalvo::test {

namespace {

QString ScreenshotFolder()
{
    const QString folder = QStringLiteral(KALVO_SCREENSHOT_DIR);
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    return folder;
}

} // namespace

void SaveScreenshot(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(widget.grab().save(ScreenshotFolder() + u'/' + name)) << name.toStdString();
}

void SavePdfScreenshot(const QString &pdf, const QString &name)
{
    const QString target = ScreenshotFolder() + u'/' + QFileInfo(name).completeBaseName();
    const int exitCode = QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"),
                                                                        QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                                        pdf, target});
    EXPECT_EQ(exitCode, 0) << name.toStdString();
}

} // namespace kalvo::test
