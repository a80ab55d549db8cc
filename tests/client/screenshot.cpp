/*
 * Turns widgets and PDF pages into picture files in one folder, which is created when it is
 * missing. Saving goes through EXPECT_TRUE, so a failure is reported with the picture's name and
 * the test goes on.
 */
#include "tests/client/screenshot.h"

#include "tests/platform/report/output_tools.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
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

void SaveScreenshot(QWidget &window, QWidget &popup, const QString &name)
{
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    // Both corners are taken in global coordinates and subtracted: a window at (100, 50) and a
    // pop-up at (130, 90) put the pop-up at (30, 40) in the picture.
    painter.drawPixmap(popup.mapToGlobal(QPoint()) - window.mapToGlobal(QPoint()), popup.grab());
    painter.end();
    EXPECT_TRUE(picture.save(ScreenshotFolder() + u'/' + name)) << name.toStdString();
}

void SavePdfScreenshot(const QString &pdf, const QString &name, int dpi)
{
    EXPECT_TRUE(RenderFirstPage(pdf, dpi, ScreenshotFolder() + u'/' + name)) << name.toStdString();
}

} // namespace kalvo::test
