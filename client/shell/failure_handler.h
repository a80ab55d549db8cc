#pragma once
// The application-wide failure handler: whatever escapes an event handler is
// turned into the system's fixed messages by the kind of the error (never by
// its text), and the program ends where it cannot go on: the server gone,
// refusing the connection or showing a changed certificate, or a fault of the
// program itself. A server's database failure comes in the server's own
// words (db::FailureText: what happened, nothing saved) and is shown as it
// comes, and so is a setting that holds no number (db::SettingNotANumber:
// which one, and where to correct it) and an archive that cannot be read
// (archive::ArchiveError: which file, and why). Everything else shows "发生" +
// message + "错误" and the program goes on.

#include "platform/remote/remote_error.h"

#include <QStringList>
#include <exception>

namespace kalvo::client {

inline const QString kRecordLocked = QStringLiteral("别的用户正在修改相同的数据，请稍候再进行修改。");
inline const QString kRunServerFirst = QStringLiteral("请先运行服务器上的数据代理程序。");
inline const QString kConnectionLost = QStringLiteral("服务器已关闭或已经和服务器断开，请重新连接。");
inline const QString kSystemFault = QStringLiteral("系统出错，系统将自动关闭。系统关闭后，您再重新运行既可恢复。");

// "发生" + message + "错误", the box of an error the handler does not know.
QString UnknownFailureText(const QString &message);
// The box of a server whose certificate changed: the new fingerprint, to be
// compared with the one the server logs, and how to accept it.
QString CertificateChangedText(const remote::CertificateChange &change);

struct FailureResponse {
    QStringList messages; // boxes captioned "提示", in order
    bool endProgram = false;
    QString detail; // for the log when the program ends
};

FailureResponse RespondTo(std::exception_ptr failure);

// Shows the boxes of `failure`, then ends the program where it must.
void AppException(std::exception_ptr failure);

// Runs `handler` under the application-wide handler.
template <class Handler>
void Guarded(Handler &&handler)
{
    try {
        handler();
    } catch (...) {
        AppException(std::current_exception());
    }
}

} // namespace kalvo::client
