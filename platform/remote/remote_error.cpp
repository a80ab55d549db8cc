#include "platform/remote/remote_error.h"

namespace kalvo::remote {

namespace {

constexpr ErrorKind kKinds[] = {ErrorKind::Refused, ErrorKind::Lost, ErrorKind::ServerError, ErrorKind::Busy};

} // namespace

QString ErrorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Refused: return QStringLiteral("refused");
    case ErrorKind::Lost: return QStringLiteral("lost");
    case ErrorKind::ServerError: return QStringLiteral("server");
    case ErrorKind::Busy: return QStringLiteral("busy");
    }
    return {};
}

void Refuse(const QString &message)
{
    throw RemoteError(ErrorKind::Refused, message);
}

std::optional<ErrorKind> ErrorKindFromName(QStringView name)
{
    for (ErrorKind kind : kKinds)
        if (ErrorKindName(kind) == name)
            return kind;
    return std::nullopt;
}

} // namespace kalvo::remote
