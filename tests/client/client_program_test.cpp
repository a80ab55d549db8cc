// Pkalvo as a program: --help prints its usage where no display exists, and
// an argument it does not take is refused with the usage.

#include "tests/support/qstring_printer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace client_program_test {

using namespace Qt::StringLiterals;

TEST(ClientProgramTest, HelpPrintsTheUsageWithoutADisplayAndAWrongArgumentIsRefused)
{
    const auto run = [](const QStringList &arguments, const QString &platform) {
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        const QTemporaryDir runtime; // where Qt looks for it, so that it warns of none
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        client.setProcessEnvironment(environment);
        client.start(QStringLiteral(KALVO_CLIENT_PROGRAM), arguments);
        EXPECT_TRUE(client.waitForFinished(60000));
        return std::tuple(client.exitCode(), QString::fromUtf8(client.readAllStandardOutput()),
                          QString::fromUtf8(client.readAllStandardError()));
    };
    const auto [helpCode, usage, helpErrors] = run({u"--help"_s}, {});
    EXPECT_EQ(helpCode, 0) << helpErrors.toStdString();
    EXPECT_TRUE(usage.startsWith(u"用法：Pkalvo [--data-dir DIR] [--port N]\n"_s)) << usage.toStdString();
    for (const char *named : {"--data-dir", "--port", "--help", "Pkalvo.conf"})
        EXPECT_TRUE(usage.contains(QString::fromUtf8(named))) << named;

    const auto [wrongCode, nothing, refusal] = run({u"--prot"_s, u"7211"_s}, u"offscreen"_s);
    EXPECT_EQ(wrongCode, 2);
    EXPECT_EQ(refusal, u"Pkalvo：参数 --prot 不对。"_s + usage);
}

} // namespace client_program_test
