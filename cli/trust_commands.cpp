// "accept-cert": the administrator accepts a server's new certificate by its
// fingerprint, once he has compared it with the one the server logs at its
// start. Only that fingerprint is recorded, never whatever a server shows.

#include "cli/command.h"
#include "platform/remote/protocol.h"
#include "platform/remote/trust_store.h"

#include <QRegularExpression>

namespace kalvo::cli {
namespace {

using namespace Qt::StringLiterals;

// A SHA-256 fingerprint as the server logs it (64 hex digits; colons and
// upper case also taken), in the form the known-servers file holds.
std::optional<QString> ReadFingerprint(const QString &text)
{
    static const QRegularExpression sha256(u"^[0-9a-f]{64}$"_s);
    const QString fingerprint = QString(text).remove(u':').toLower();
    if (!sha256.match(fingerprint).hasMatch())
        return std::nullopt;
    return fingerprint;
}

int RunAcceptCert(const GlobalOptions &options, const QStringList &args, Io &io)
{
    const std::optional<QString> fingerprint = args.size() == 1 ? ReadFingerprint(args.first()) : std::nullopt;
    if (!fingerprint)
        return WrongCommandLine(io, u"要有一个 SHA-256 指纹（64个十六进制数字）。"_s, kAcceptCertCommand);
    const QString server = remote::ServerAddress(options.host, options.port.value_or(remote::kDefaultPort));
    const QString file = remote::DefaultKnownServersFile();
    if (const QString failure = remote::TrustStore::OnFirstUse(file).record(server, *fingerprint); !failure.isEmpty()) {
        io.err << "kalvo-cli: " << failure << Qt::endl;
        return kExitFailed;
    }
    io.out << "已记录服务器 " << server << " 的新证书指纹：" << *fingerprint << Qt::endl;
    return kExitOk;
}

} // namespace

QList<Command> TrustCommands()
{
    return {{kAcceptCertCommand, u"SHA256"_s,
             u"接受 --host 和 --port 所指服务器的新证书：把它的 SHA-256 指纹（服务器启动时写在日志里）"
             u"记到 ~/.config/kalvo/known_servers，代替原来的"_s,
             RunAcceptCert}};
}

} // namespace kalvo::cli
