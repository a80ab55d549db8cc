/*
 * Maps error kinds to their wire names and back, and words or throws the transport's refusals.
 * Reading a name searches kKinds through ErrorKindName, so both directions share one spelling.
 */
#include "platform/remote/remote_error.h"

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

// A kind left out here could still be written but not read back.
constexpr ErrorKind kKinds[] = {ErrorKind::Refused, ErrorKind::Lost, ErrorKind::ServerError, ErrorKind::Busy};

} // namespace

QString ErrorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Refused: return u"refused"_s;
    case ErrorKind::Lost: return u"lost"_s;
    case ErrorKind::ServerError: return u"server"_s;
    case ErrorKind::Busy: return u"busy"_s;
    }
    return {};
}

QString TooLargeText(qsizetype size, qsizetype bound)
{
    return u"消息太大（%1字节），无法传送；上限为%2字节。"_s.arg(size).arg(bound);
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
