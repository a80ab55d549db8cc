#include "tests/client/screenshot.h"

#include "tests/platform/report/output_tools.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kalvo::test {

namespace {

// The path of the screenshot `name`, its folder made.
QString ScreenshotPath(const QString &name)
{
    const QString folder = QStringLiteral(KALVO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder + u'/' + name;
}

} // namespace

void SaveScreenshot(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(widget.grab().save(ScreenshotPath(name))) << name.toStdString();
}

void SavePdfScreenshot(const QString &pdf, const QString &name)
{
    EXPECT_TRUE(RenderFirstPage(pdf, 60, ScreenshotPath(name))) << name.toStdString();
}

} // namespace kalvo::test
