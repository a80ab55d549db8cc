// kalvo-cli meeting a server whose certificate is not the one it recorded:
// it refuses, shows both fingerprints and the command that accepts the new
// one, and that command, run as shown, lets it connect again. A certificate
// pinned with --trust-cert is compared the same way.

#include "platform/remote/tls_identity.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cli_certificate_change_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Plays the whole course: a recorded fingerprint that no longer fits, the refusal, the suggested
// command, and the same call again. Later steps depend on what earlier ones wrote to
// known_servers.
TEST(CliCertificateChange, TheRefusalShowsBothFingerprintsAndTheCommandThatAcceptsTheNewOne)
{
    test::TestServer server;
    QTemporaryDir config, oldServer;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    // Points the program at a temporary configuration, so the user's own known_servers is neither
    // read nor changed. An unset variable reads as null and is unset again at the end, while one
    // set to an empty text gets that back.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const auto restore =
        qScopeGuard([&] { previous.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", previous); });
    qputenv("KALVO_PASSWORD", test::kTestPassword.toUtf8());

    // The old identity is made in a folder of its own, which no server uses; the current one is
    // loaded from the running server's data folder.
    const QString old = remote::CertificateFingerprint(remote::LoadOrCreateTlsIdentity(oldServer.path()).certificate);
    const QString now =
        remote::CertificateFingerprint(remote::LoadOrCreateTlsIdentity(server.dataFolder()).certificate);
    const QString address = u"127.0.0.1:%1"_s.arg(server.port());
    ASSERT_TRUE(QDir().mkpath(config.filePath("kalvo")));
    QFile known(config.filePath("kalvo/known_servers"));
    ASSERT_TRUE(known.open(QIODevice::WriteOnly));
    // The other server has the same old fingerprint on purpose: accepting the new one must go by
    // address and leave that line and the comment alone.
    known.write(("# shop\n10.0.0.9:7211 " + old + "\n" + address + " " + old + "\n").toUtf8());
    known.close();
    const QStringList call{"--port", QString::number(server.port()), "call", "getzt"};

    const test::CliRun refused = test::RunCli(call);
    EXPECT_EQ(refused.code, cli::kExitNoServer);
    EXPECT_TRUE(refused.err.contains("原来的证书指纹：" + old)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("现在的证书指纹：" + now)) << refused.err.toStdString();
    // The command is the last line of the message, indented or not.
    const QString command = refused.err.trimmed().section('\n', -1).trimmed();
    EXPECT_EQ(command, u"kalvo-cli --host 127.0.0.1 --port %1 accept-cert %2"_s.arg(server.port()).arg(now));

    // Run exactly as shown, less the program's name, which RunCli does not take.
    const test::CliRun accepted = test::RunCli(command.split(' ').mid(1));
    EXPECT_EQ(accepted.code, cli::kExitOk) << accepted.err.toStdString();
    EXPECT_EQ(test::RunCli(call).code, cli::kExitOk);
    ASSERT_TRUE(known.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(known.readAll()), "# shop\n10.0.0.9:7211 " + old + "\n" + address + " " + now + "\n");

    // known_servers holds the right fingerprint by now, yet the call is refused: the pinned
    // certificate is what counts.
    const test::CliRun pinned = test::RunCli(QStringList{"--trust-cert", oldServer.filePath("server.crt")} + call);
    EXPECT_EQ(pinned.code, cli::kExitNoServer);
    EXPECT_TRUE(pinned.err.contains("指定的证书指纹：" + old + "；服务器出示的证书指纹：" + now))
        << pinned.err.toStdString();

    // Too short, not hexadecimal, and empty.
    for (const char *wrong : {"abc", "zz", ""})
        EXPECT_EQ(test::RunCli({"accept-cert", wrong}).code, cli::kExitUsage) << wrong;
}

} // namespace cli_certificate_change_test
