// The server's own identity, and the client's trust in it: first use,
// refusal of a changed certificate, an explicitly named certificate.

#include "tests/platform/remote/remote_test_support.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kalvo::remote {
namespace trust_test {

// The first call finds an empty folder and writes the key and certificate; the second must read
// them back, which the equal certificates show.
TEST(TlsIdentityTest, IsMadeOnceWithAPrivateKeyFileAndLoadedAfterwards)
{
    QTemporaryDir folder;
    const TlsIdentity made = LoadOrCreateTlsIdentity(folder.path());
    const QString keyFile = QDir(folder.path()).filePath(u"server.key"_s);
    // Qt reports the owner's rights and the current user's rights separately. The test's user owns
    // the file, so read and write for the owner alone appear as these four flags.
    EXPECT_EQ(QFile::permissions(keyFile),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // X.509 limits a common name to 64 characters, so a longer host name is cut.
    EXPECT_EQ(made.certificate.subjectInfo(QSslCertificate::CommonName).value(0), QSysInfo::machineHostName().left(64));
    EXPECT_GT(made.certificate.expiryDate(), QDateTime::currentDateTime().addYears(20));
    EXPECT_TRUE(made.certificate.isSelfSigned());
    EXPECT_EQ(LoadOrCreateTlsIdentity(folder.path()).certificate, made.certificate);
}

TEST(TlsIdentityTest, ALostCertificateIsMadeAgainForTheSameKey)
{
    QTemporaryDir folder;
    const TlsIdentity made = LoadOrCreateTlsIdentity(folder.path());
    ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath(u"server.crt"_s)));
    const TlsIdentity again = LoadOrCreateTlsIdentity(folder.path());
    // The public keys are compared and not the certificates, since a certificate made anew may
    // differ in other fields. An equal public key shows that the private key file was kept.
    EXPECT_EQ(again.certificate.publicKey(), made.certificate.publicKey());
}

TEST(TlsIdentityTest, RefusesAKeyOthersCanReadAndACertificateOfAnotherKey)
{
    QTemporaryDir folder, other;
    LoadOrCreateTlsIdentity(folder.path());
    LoadOrCreateTlsIdentity(other.path());
    const QDir dir(folder.path());
    const QString keyFile = dir.filePath(u"server.key"_s);
    ASSERT_TRUE(QFile::setPermissions(keyFile, QFile::permissions(keyFile) | QFileDevice::ReadOther));
    EXPECT_THROW(LoadOrCreateTlsIdentity(folder.path()), RemoteError);
    // Restores the private permissions, so that the second refusal can come from the certificate
    // alone.
    ASSERT_TRUE(QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // QFile::copy() does not overwrite, so the old certificate has to go before the other folder's
    // takes its place.
    ASSERT_TRUE(QFile::remove(dir.filePath(u"server.crt"_s)));
    ASSERT_TRUE(QFile::copy(QDir(other.path()).filePath(u"server.crt"_s), dir.filePath(u"server.crt"_s)));
    EXPECT_THROW(LoadOrCreateTlsIdentity(folder.path()), RemoteError);
}

// Gives each test an empty folder for the record of known servers and two identities with
// different keys, so that one can stand in for the other at the same address.
class TrustTest : public testing::Test
{
protected:
    QString knownServers() const { return QDir(folder_.path()).filePath(u"known_servers"_s); }

    // Connects to `server`, trusting on first use, and calls it.
    void connectTo(ServerThread &server)
    {
        // A new client and store on each call: what an earlier connection learned can reach this
        // one only through the file.
        Client client(TrustStore::OnFirstUse(knownServers()));
        client.connectTo(u"127.0.0.1"_s, server.port());
        EXPECT_EQ(client.call(u"hello"_s), u"hello:"_s);
    }
    QByteArray knownServersText() const
    {
        QFile file(knownServers());
        // A missing file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
    test::TestIdentity first_;
    test::TestIdentity second_;
};

TEST_F(TrustTest, TheFirstCertificateIsRecordedAndAChangedOneRefused)
{
    // Kept beyond the first server's life, because the record is filed under address and port and
    // the impostor must appear at the same one.
    quint16 port = 0;
    {
        // The block ends the first server, which frees its port for the impostor.
        ServerThread server(first_.identity(), test::ScriptedFactory());
        port = server.port();
        connectTo(server);
        connectTo(server); // known now
    }
    const QByteArray recorded = knownServersText();
    // One line although the client connected twice: a known server is not recorded again. The line
    // is address:port, a space, the fingerprint and a newline.
    EXPECT_EQ(recorded,
              u"127.0.0.1:%1 %2\n"_s.arg(port).arg(CertificateFingerprint(first_.identity().certificate)).toUtf8());

    ServerThread impostor(second_.identity(), test::ScriptedFactory(), QHostAddress::LocalHost, port);
    Client client(TrustStore::OnFirstUse(knownServers()));
    try {
        client.connectTo(u"127.0.0.1"_s, port);
        ADD_FAILURE() << "connected to a changed certificate";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Refused);
        EXPECT_TRUE(e.message().contains(u"证书已改变"_s)) << e.message().toStdString();
        // The message names the file, so a user who expects the new certificate knows which record
        // to remove.
        EXPECT_TRUE(e.message().contains(knownServers()));
    }
    EXPECT_FALSE(client.isConnected());
    // The refusal leaves the record as it was; otherwise a second attempt could be accepted.
    EXPECT_EQ(knownServersText(), recorded);
}

TEST_F(TrustTest, AnotherServerAddressIsAnotherFirstUse)
{
    ServerThread one(first_.identity(), test::ScriptedFactory());
    ServerThread two(second_.identity(), test::ScriptedFactory());
    connectTo(one);
    connectTo(two);
    EXPECT_EQ(knownServersText().count('\n'), 2);
}

TEST_F(TrustTest, ANamedCertificateIsTheOnlyOneAccepted)
{
    const QString certificateFile = QDir(first_.folder()).filePath(u"server.crt"_s);
    ServerThread right(first_.identity(), test::ScriptedFactory());
    ServerThread wrong(second_.identity(), test::ScriptedFactory());

    Client client(TrustStore::OnlyCertificateFile(certificateFile));
    client.connectTo(u"127.0.0.1"_s, right.port());
    EXPECT_EQ(client.serverCertificate(), first_.identity().certificate);
    try {
        // The same client that has just accepted the first server now meets another certificate.
        client.connectTo(u"127.0.0.1"_s, wrong.port());
        ADD_FAILURE() << "connected to another certificate";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Refused);
    }
    // Trust in a named certificate writes no record of known servers.
    EXPECT_FALSE(QFile::exists(knownServers()));
    // A missing file is refused when the store is made, before there is a connection.
    EXPECT_THROW(TrustStore::OnlyCertificateFile(QDir(folder_.path()).filePath(u"none.crt"_s)), RemoteError);
}

} // namespace trust_test
} // namespace kalvo::remote
