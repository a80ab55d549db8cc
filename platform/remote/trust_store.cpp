/*
 * Decides whether the certificate a server shows may be accepted, and keeps the file that decision
 * rests on. With a known-servers file, check() looks the server up through recordedFingerprint()
 * and answers New when there is no record; remember() then stores the fingerprint through
 * record(), so the next check() answers Known. With one fixed certificate, check() and remember()
 * leave the file alone. The file is read again at each lookup, so an edit counts at once. Server
 * names are compared exactly, so pass them in the form ServerAddress() builds.
 */
#include "platform/remote/trust_store.h"

#include "platform/remote/remote_error.h"
#include "platform/remote/remote_log.h"
#include "platform/remote/tls_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kalvo::remote {

using namespace Qt::StringLiterals;

namespace {

QSslCertificate ReadCertificate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(u"无法读取证书文件 %1：%2"_s.arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // PEM is tried before DER, and the first certificate found wins, so of a PEM chain only the
    // leading one is taken.
    for (QSsl::EncodingFormat format : {QSsl::Pem, QSsl::Der}) {
        const QList<QSslCertificate> found = QSslCertificate::fromData(bytes, format);
        if (!found.isEmpty())
            return found.first();
    }
    Refuse(u"文件 %1 中没有证书。"_s.arg(path));
}

} // namespace

TrustStore TrustStore::OnFirstUse(const QString &knownServersFile)
{
    return TrustStore(knownServersFile, std::nullopt);
}

TrustStore TrustStore::Only(const QSslCertificate &certificate)
{
    return TrustStore(QString(), certificate);
}

TrustStore TrustStore::OnlyCertificateFile(const QString &certificateFile)
{
    return Only(ReadCertificate(certificateFile));
}

TrustStore::Verdict TrustStore::check(const QString &server, const QSslCertificate &certificate) const
{
    const QString fingerprint = CertificateFingerprint(certificate);
    if (only_) {
        // A null certificate is tested by itself, since its fingerprint would equal that of a null
        // `only_`.
        if (certificate.isNull() || fingerprint != CertificateFingerprint(*only_))
            Refuse(u"服务器 %1 出示的证书不是指定信任的证书，连接被拒绝。"
                   "指定的证书指纹：%2；服务器出示的证书指纹：%3"_s.arg(server, CertificateFingerprint(*only_),
                                                                        certificate.isNull() ? u"无"_s : fingerprint));
        return Verdict::Known;
    }
    if (certificate.isNull())
        Refuse(u"服务器 %1 没有出示证书，连接被拒绝。"_s.arg(server));
    const std::optional<QString> recorded = recordedFingerprint(server);
    if (!recorded)
        return Verdict::New;
    // The recorded fingerprint comes back in lower case, as CertificateFingerprint() writes it, so
    // a hand-typed upper-case record still matches.
    if (*recorded != fingerprint)
        throw RemoteError(ErrorKind::Refused,
                          u"服务器 %1 的证书已改变，连接被拒绝。可能有人在冒充这台服务器；"
                          "如果确知服务器更换了证书，请从 %2 中删去这台服务器的记录后重新连接。"_s.arg(
                              server, QDir::toNativeSeparators(file_)),
                          CertificateChange{server, fingerprint, file_, *recorded});
    return Verdict::Known;
}

void TrustStore::remember(const QString &server, const QSslCertificate &certificate) const
{
    if (only_)
        return;
    // A failed write is only logged: the caller goes on, and without a record the server counts as
    // New again next time.
    if (const QString failure = record(server, CertificateFingerprint(certificate)); !failure.isEmpty())
        qCWarning(lcRemote).noquote() << failure;
}

QString TrustStore::record(const QString &server, const QString &fingerprint) const
{
    QFile existing(file_);
    QByteArray lines;
    if (existing.open(QIODevice::ReadOnly)) {
        while (!existing.atEnd()) {
            QByteArray line = existing.readLine();
            // A last line without a newline would otherwise run into the record appended below.
            if (!line.endsWith('\n'))
                line += '\n';
            // Drops every earlier record of the server, duplicates included; comments and blank
            // lines stay.
            if (line.startsWith('#') || line.simplified().split(' ').first() != server.toUtf8())
                lines += line;
        }
    }
    lines += (server + u' ' + fingerprint + u'\n').toUtf8();
    QDir().mkpath(QFileInfo(file_).absolutePath());
    // QSaveFile replaces the old file only at commit(), so a failed write leaves the earlier
    // records in place.
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size() || !file.commit())
        return u"无法写入已知服务器文件 %1：%2"_s.arg(QDir::toNativeSeparators(file_), file.errorString());
    return {};
}

std::optional<QString> TrustStore::recordedFingerprint(const QString &server) const
{
    QFile file(file_);
    if (!file.exists())
        return std::nullopt;
    // An unreadable file must not pass for a missing one, or a known server would count as New.
    if (!file.open(QIODevice::ReadOnly))
        Refuse(u"无法读取已知服务器文件 %1：%2"_s.arg(file_, file.errorString()));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() == 2 && fields[0] == server)
            return fields[1].toLower();
    }
    return std::nullopt;
}

QString ServerAddress(const QString &host, quint16 port)
{
    const QString name = host.toLower();
    // An IPv6 address has colons of its own, so "::1" with port 7000 becomes "[::1]:7000".
    const QString shown = name.contains(u':') ? u'[' + name + u']' : name;
    return shown + u':' + QString::number(port);
}

QString DefaultKnownServersFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(u"kalvo/known_servers"_s);
}

} // namespace kalvo::remote
