#include "tests/client/screenshot.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kalvo::test {

void SaveScreenshot(QWidget &widget, const QString &name)
{
    const QString folder = QStringLiteral(KALVO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(widget.grab().save(folder + u'/' + name)) << name.toStdString();
}

} // namespace kalvo::test
