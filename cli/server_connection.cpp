#include "cli/server_connection.h"

#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/process/terminal_password.h"
#include "platform/remote/remote_error.h"

#include <QDate>
#include <QTextStream>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace kalvo::cli {
namespace {

const QString kNoPassword = u"没有输入密码。"_s;

[[noreturn]] void Refuse(const QString &why)
{
    throw remote::RemoteError(remote::ErrorKind::Refused, why);
}

// The password from KALVO_PASSWORD or, with --password-stdin, the first line
// of standard input, asked for without echo at a terminal. Nothing given is
// refused here: no operator logs in without a password.
QString Password(const GlobalOptions &options, Io &io)
{
    QString password;
    if (!options.passwordFromStdin)
        password = qEnvironmentVariable("KALVO_PASSWORD");
    else if (process::InputIsTerminal())
        process::AskAtTerminal(u"%1的密码："_s.arg(options.user), io.err, &password);
    else
        password = QTextStream(stdin).readLine();
    if (password.isEmpty())
        Refuse(options.passwordFromStdin ? kNoPassword
                                         : kNoPassword + u"密码取自 KALVO_PASSWORD 或 --password-stdin。"_s);
    return password;
}

remote::TrustStore Trust(const GlobalOptions &options)
{
    if (!options.trustCertificate.isEmpty())
        return remote::TrustStore::OnlyCertificateFile(options.trustCertificate);
    return remote::TrustStore::OnFirstUse(remote::DefaultKnownServersFile());
}

// Both fingerprints, to compare with the one the server logs at its start,
// and the command that accepts the new one.
void TellCertificateChange(const remote::CertificateChange &change, const GlobalOptions &options, Io &io)
{
    const quint16 port = options.port.value_or(remote::kDefaultPort);
    io.err << "kalvo-cli: 服务器 " << change.server << " 的证书已改变，连接被拒绝。可能有人在冒充这台服务器。\n"
           << "  原来的证书指纹：" << change.recorded << '\n'
           << "  现在的证书指纹：" << change.fingerprint << '\n'
           << "请与服务器启动时日志中的证书指纹核对；核对无误后，用下面的命令接受新证书：\n"
           << "  kalvo-cli --host " << options.host << " --port " << port << ' ' << kAcceptCertCommand << ' '
           << change.fingerprint << Qt::endl;
}

} // namespace

std::unique_ptr<remote::Client> ConnectAndLogIn(const GlobalOptions &options, Io &io)
{
    // Asked before connecting: the server closes a connection that has not logged in within 15 s.
    const QString password = Password(options, io);
    auto client = std::make_unique<remote::Client>(Trust(options));
    client->connectTo(options.host, options.port.value_or(remote::kDefaultPort));
    if (!options.accountSet.isEmpty() && client->call(u"setzt"_s, {options.accountSet}) != reply::kTrue)
        Refuse(u"没有这个帐套："_s + options.accountSet);
    const QString login = client->call(u"login"_s, {options.user, password});
    if (login != reply::kTrue)
        Refuse(login);
    const QString date = options.workDate.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : options.workDate;
    client->call(u"setparam"_s, {WritePipeList({options.user, date})});
    return client;
}

int LoginFailure(const remote::RemoteError &error, const GlobalOptions &options, Io &io)
{
    if (const auto &change = error.certificateChange()) {
        TellCertificateChange(*change, options, io);
        return kExitNoServer;
    }
    io.err << "kalvo-cli: " << error.message() << Qt::endl;
    const bool busy = error.kind() == remote::ErrorKind::Refused && error.message() == reply::kServerBusy;
    return busy ? kExitBusy : kExitNoServer;
}

} // namespace kalvo::cli
