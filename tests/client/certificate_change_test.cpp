// A server that shows another certificate than the one the client recorded
// for it: the client names the new fingerprint and how to accept it, never
// asks for the server to be run.

#include "client/shell/failure_handler.h"
#include "platform/remote/tls_identity.h"
#include "platform/widgets/widget_prompter.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

using namespace Qt::StringLiterals;

using namespace kalvo;
using client::ProgramEndRequested;

namespace {

class CertificateChangeTest : public test::ShellFixture
{
protected:
    // The client recorded the certificate the server had before its new one.
    CertificateChangeTest()
    {
        QTemporaryDir oldServer;
        const QString old =
            remote::CertificateFingerprint(remote::LoadOrCreateTlsIdentity(oldServer.path()).certificate);
        QFile file(knownServers_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(u"127.0.0.1:%1 %2\n"_s.arg(server_.port()).arg(old).toUtf8());
    }

    void expectCertificateMessage(const QString &text)
    {
        EXPECT_TRUE(text.startsWith(u"服务器的证书已改变，请与管理员核对证书指纹："_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(newFingerprint_)) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(knownServers_))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"127.0.0.1:%1"_s.arg(server_.port()))) << text.toStdString();
    }

    const QString knownServers_ = clientFolder_.filePath(u"known_servers"_s);
    // As the server logs it.
    const QString newFingerprint_ =
        remote::CertificateFingerprint(remote::LoadOrCreateTlsIdentity(server_.dataFolder()).certificate);
};

TEST_F(CertificateChangeTest, AtStartUpTheMessageNamesTheNewFingerprintAndTheClientEnds)
{
    widgets::WidgetPrompter boxes;
    ui::ScopedPrompter realBoxes(boxes);
    QString shown;
    driver_.then([&](QDialog &box) {
        shown = dynamic_cast<QMessageBox &>(box).text();
        test::SaveScreenshot(box, u"certificate-changed.png"_s);
        box.accept();
    });
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_EQ(driver_.seen(), QStringList{u"提示"_s});
    expectCertificateMessage(shown);
    EXPECT_FALSE(data_.connectedToServer());
}

TEST_F(CertificateChangeTest, TheAddressDialogOfANetworkClientTellsItAndStaysOpen)
{
    store_.setValue(u"role"_s, u"网络"_s);
    driver_.then(test::TypeServerAddress(u"127.0.0.1"_s)).then(test::CancelDialog());
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    ASSERT_EQ(prompter_.texts().size(), 1);
    expectCertificateMessage(prompter_.texts()[0]);
    EXPECT_EQ(driver_.seen().size(), 2) << "the dialog stayed open for the next try";
    EXPECT_TRUE(ProgramEndRequested()) << "cancelled";
}

} // namespace
