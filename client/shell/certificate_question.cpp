/*
 * Connects to a server and, when its certificate has changed, lets the operator decide. A yes is
 * recorded before the second attempt; a no passes the first error on.
 */
#include "client/shell/certificate_question.h"

#include "client/core/tdata.h"
#include "platform/remote/remote_error.h"
#include "platform/remote/trust_store.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString NewCertificateQuestion(const remote::CertificateChange &change)
{
    return u"服务器 %1 的证书已改变，可能有人在冒充这台服务器。\n"
           "原来的证书指纹：%2\n"
           "现在的证书指纹：%3\n"
           "请与服务器启动时日志中的证书指纹核对。核对无误，信任新的证书吗？"_s.arg(change.server, change.recorded,
                                                                                    change.fingerprint);
}

void ConnectAskingAboutANewCertificate(Tdata &data, const QString &server, quint16 port)
{
    try {
        data.connectToServer(server, port);
        return;
    } catch (const remote::RemoteError &e) {
        const auto &change = e.certificateChange();
        // Without a certificate change the test ends before the question, and the caller gets the
        // original error.
        if (!change || !ui::AskYesNo(NewCertificateQuestion(*change)))
            throw;
        const remote::TrustStore known = remote::TrustStore::OnFirstUse(change->knownServersFile);
        // An empty answer means the fingerprint was recorded; otherwise no second attempt is made.
        if (const QString failure = known.record(change->server, change->fingerprint); !failure.isEmpty())
            throw remote::RemoteError(remote::ErrorKind::Refused, failure);
    }
    // Stands outside the try, so a second failure goes to the caller without another question.
    data.connectToServer(server, port);
}

} // namespace kalvo::client
