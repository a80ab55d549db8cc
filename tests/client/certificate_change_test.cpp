// A server that shows another certificate than the one the client recorded
// for it: the client shows both fingerprints and asks whether to trust the
// new one. Yes records it and the client goes on; no names how to accept it
// later, and the client never asks for the server to be run.

#include "client/shell/failure_handler.h"
#include "platform/remote/tls_identity.h"
#include "platform/widgets/widget_prompter.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>

namespace client_certificate_change_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using client::ProgramEndRequested;

// Sets up a client whose record of the test server is out of date and follows what it does on the
// first connection. The constructor writes the fingerprint of a throwaway identity into the known
// servers file, so each test body starts with the mismatch in place. The tests then answer through
// real message boxes or the scripted prompter. They compare the texts, the file and the end
// request with the two fingerprints the fixture holds.
class CertificateChangeTest : public test::ShellFixture
{
protected:
    // The client recorded the certificate the server had before its new one.
    CertificateChangeTest()
    {
        // An empty folder makes LoadOrCreateTlsIdentity create a new identity, so this fingerprint
        // differs from the server's. The folder goes when the constructor ends; only the
        // fingerprint text is needed later.
        QTemporaryDir oldServer;
        oldFingerprint_ = remote::CertificateFingerprint(remote::LoadOrCreateTlsIdentity(oldServer.path()).certificate);
        QFile file(knownServers_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One server a line: address and port, a blank, the fingerprint, a line feed. `file`
        // closes when the constructor ends, so the line is on disk before a client starts.
        file.write(u"127.0.0.1:%1 %2\n"_s.arg(server_.port()).arg(oldFingerprint_).toUtf8());
    }

    void expectQuestion(const ui::ScriptedPrompter::Shown &shown)
    {
        EXPECT_TRUE(shown.question);
        EXPECT_EQ(shown.text, u"服务器 127.0.0.1:%1 的证书已改变，可能有人在冒充这台服务器。\n"
                              "原来的证书指纹：%2\n现在的证书指纹：%3\n"
                              "请与服务器启动时日志中的证书指纹核对。核对无误，信任新的证书吗？"_s.arg(server_.port())
                                  .arg(oldFingerprint_, newFingerprint_));
    }

    // A file that cannot be opened reads as empty, so the comparisons in the tests fail instead of
    // passing unnoticed.
    QString knownServersText() const
    {
        QFile file(knownServers_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void expectCertificateMessage(const QString &text)
    {
        EXPECT_TRUE(text.startsWith(u"服务器的证书已改变，请与管理员核对证书指纹："_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(newFingerprint_)) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(knownServers_))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"127.0.0.1:%1"_s.arg(server_.port()))) << text.toStdString();
    }

    // Initialised before the constructor body, which writes to this path; the base class has
    // already made clientFolder_ and server_ by then.
    const QString knownServers_ = clientFolder_.filePath(u"known_servers"_s);
    QString oldFingerprint_;
    // As the server logs it.
    const QString newFingerprint_ =
        remote::CertificateFingerprint(remote::LoadOrCreateTlsIdentity(server_.dataFolder()).certificate);
};

TEST_F(CertificateChangeTest, AtStartUpNoToTheQuestionNamesTheNewFingerprintAndTheClientEnds)
{
    widgets::WidgetPrompter boxes;
    // Puts real boxes in place of the fixture's scripted prompter for this test, so that driver_
    // has dialogs to act on and the screenshots show what a user sees.
    ui::ScopedPrompter realBoxes(boxes);
    QString asked, shown;
    driver_
        .then([&](QDialog &box) {
            // The text is copied out because the box is gone by the time the checks run. The cast
            // to a reference throws if another kind of dialog turns up.
            asked = dynamic_cast<QMessageBox &>(box).text();
            test::SaveScreenshot(box, u"certificate-question.png"_s);
            dynamic_cast<QMessageBox &>(box).button(QMessageBox::No)->click();
        })
        .then([&](QDialog &box) {
            shown = dynamic_cast<QMessageBox &>(box).text();
            test::SaveScreenshot(box, u"certificate-changed.png"_s);
            box.accept();
        });
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    EXPECT_TRUE(ProgramEndRequested());
    // Compares the whole list of titles: the question comes first, the message second, and no
    // further dialog follows.
    EXPECT_EQ(driver_.seen(), QStringList({u"确认"_s, u"提示"_s}));
    EXPECT_TRUE(asked.contains(oldFingerprint_) && asked.contains(newFingerprint_)) << asked.toStdString();
    expectCertificateMessage(shown);
    EXPECT_FALSE(data_.connectedToServer());
    EXPECT_TRUE(knownServersText().contains(oldFingerprint_)) << "nothing recorded";
}

TEST_F(CertificateChangeTest, AtStartUpYesTrustsTheNewCertificateAndTheClientLogsIn)
{
    // Queued before the log-in, since the question comes up while loggedIn() is still running.
    prompter_.queueAnswer(ui::Button::Yes);
    auto main = loggedIn();
    ASSERT_EQ(prompter_.shown().size(), 1);
    expectQuestion(prompter_.shown()[0]);
    EXPECT_FALSE(ProgramEndRequested());
    // Compares the whole file, so the new line must have replaced the old one; a line added below
    // it would fail.
    EXPECT_EQ(knownServersText(), u"127.0.0.1:%1 %2\n"_s.arg(server_.port()).arg(newFingerprint_));
}

TEST_F(CertificateChangeTest, TheAddressDialogOfANetworkClientTellsItAndStaysOpen)
{
    store_.setValue(u"role"_s, u"网络"_s);
    driver_.then(test::TypeServerAddress(u"127.0.0.1"_s)).then(test::CancelDialog());
    auto main = makeMain();
    ASSERT_TRUE(startUp(*main));
    ASSERT_EQ(prompter_.shown().size(), 2);
    expectQuestion(prompter_.shown()[0]);
    expectCertificateMessage(prompter_.shown()[1].text);
    // The second step, the cancel, can only be counted if a dialog was still there after the
    // refused address.
    EXPECT_EQ(driver_.seen().size(), 2) << "the dialog stayed open for the next try";
    EXPECT_TRUE(ProgramEndRequested()) << "cancelled";
}

} // namespace client_certificate_change_test
