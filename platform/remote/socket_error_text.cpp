/*
 * Maps Qt's socket error codes to fixed Chinese texts, without any state; the two SSL errors other
 * than a failed handshake share one text.
 */
#include "platform/remote/socket_error_text.h"

using namespace Qt::StringLiterals;

namespace kalvo::remote {

QString SocketErrorText(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return u"对方拒绝连接，那里没有服务器在这个端口上运行"_s;
    case QAbstractSocket::RemoteHostClosedError: return u"对方关闭了连接"_s;
    case QAbstractSocket::HostNotFoundError: return u"找不到这个主机名或地址"_s;
    case QAbstractSocket::SocketAccessError: return u"没有权限使用这个端口"_s;
    case QAbstractSocket::SocketResourceError: return u"系统资源不足"_s;
    case QAbstractSocket::SocketTimeoutError: return u"等待超时"_s;
    case QAbstractSocket::NetworkError: return u"网络出错（网线断开或网络不通）"_s;
    case QAbstractSocket::AddressInUseError: return u"这个端口已经被别的程序占用"_s;
    case QAbstractSocket::SocketAddressNotAvailableError: return u"本机没有这个地址"_s;
    case QAbstractSocket::SslHandshakeFailedError: return u"加密连接的握手失败"_s;
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return u"加密连接出错"_s;
    case QAbstractSocket::TemporaryError: return u"暂时出错，请再试一次"_s;
    // A code with no text of its own still shows its number, so that a user's report tells such
    // failures apart: UnknownSocketError, which is -1, ends in “错误代码 -1”.
    default: return u"网络出错（错误代码 %1）"_s.arg(int(error));
    }
}

} // namespace kalvo::remote
