#pragma once
// Which sessions have which account set open, for the whole server: a set is
// not deleted while a connection has it open, and the closings that must run
// alone on a set can see who else uses it.

#include <QString>

namespace kalvo::server {

class AccountSetUsage
{
public:
    // Marks the set `code` as opened by the session `sessionId` (closing what it had before).
    static void Open(quint64 sessionId, const QString &code);
    static void Close(quint64 sessionId);
    // How many sessions have `code` open, leaving out `exceptSession`.
    static int Users(const QString &code, quint64 exceptSession = 0);
};

} // namespace kalvo::server
