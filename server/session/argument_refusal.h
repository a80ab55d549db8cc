#pragma once
// An argument that no caller can mean (a month or a day that is not in the
// calendar) is refused as a wrong call is: the caller gets the reason as an
// error rather than a reply, so a script sees it fail, and nothing is done.

#include "platform/remote/remote_error.h"

#include <QString>

namespace kalvo::server {

[[noreturn]] inline void RefuseArgument(const QString &why)
{
    remote::Refuse(why);
}

} // namespace kalvo::server
