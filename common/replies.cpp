/*
 * Sorts a reply text into success, failure or SMS refusal.
 */
#include "common/replies.h"

#include "common/wire_number.h"

namespace kalvo::reply {

bool IsSuccess(const QString &reply)
{
    if (reply == kTrue)
        return true;
    const auto id = ParseWireInteger(reply);
    // Zero, negative numbers and a number with spaces around it, such as " 12", are no success.
    return id && *id > 0 && reply.trimmed() == reply;
}

bool IsFailure(const QString &reply)
{
    return reply == kFalse || reply == kFailed;
}

bool IsSmsRefusal(const QString &reply)
{
    return reply == kNoRight || reply == kNoSmsAccount || reply == kSmsPasswordUnreadable;
}

} // namespace kalvo::reply
