// Pinstall as a program: --help prints its usage where no display exists, and
// an argument it does not take is refused.

#include "tests/support/qstring_printer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pinstall_program_test {

using namespace Qt::StringLiterals;

struct Ran {
    int code = -1;
    QString out, err;
};

Ran RunPinstall(const QStringList &arguments, bool display)
{
    QProcess pinstall;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const QTemporaryDir runtime; // where Qt looks for it, so that it warns of none
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    if (display)
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    pinstall.setProcessEnvironment(environment);
    pinstall.start(QStringLiteral(KALVO_PINSTALL_PROGRAM), arguments);
    EXPECT_TRUE(pinstall.waitForFinished(60000));
    return {pinstall.exitCode(), QString::fromUtf8(pinstall.readAllStandardOutput()),
            QString::fromUtf8(pinstall.readAllStandardError())};
}

TEST(PinstallProgramTest, HelpPrintsTheUsageWithoutADisplay)
{
    const Ran help = RunPinstall({u"--help"_s}, false);
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(u"用法：Pinstall\n"_s)) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(u"INTERBASE/Setup"_s)) << help.out.toStdString();
}

TEST(PinstallProgramTest, AnArgumentItDoesNotTakeIsRefused)
{
    const Ran refused = RunPinstall({u"--port"_s}, true);
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.err.startsWith(u"Pinstall：参数 --port 不对。用法：Pinstall\n"_s)) << refused.err.toStdString();
}

} // namespace pinstall_program_test
