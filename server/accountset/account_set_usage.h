#pragma once
// Which sessions have which account set open, for the whole server: a set is
// not deleted while a connection has it open, and the closings that must run
// alone on a set hold it exclusively: they begin only when no other session
// has it open, and while they run no other session may log in on it or post.

#include <QString>

namespace kalvo::server {

class AccountSetUsage
{
public:
    // Marks the set `code` as opened by the session `sessionId` (closing what it had before).
    static void Open(quint64 sessionId, const QString &code);
    // Forgets the session, and ends an exclusive use it still holds.
    static void Close(quint64 sessionId);
    // How many sessions have `code` open, leaving out `exceptSession`.
    static int Users(const QString &code, quint64 exceptSession = 0);

    // Makes `sessionId` the only user of `code`; false when another session has
    // the set open or holds it already.
    static bool TryBeginExclusive(const QString &code, quint64 sessionId);
    static void EndExclusive(const QString &code, quint64 sessionId);
    // Whether a session other than `exceptSession` holds `code` exclusively.
    static bool IsExclusive(const QString &code, quint64 exceptSession = 0);
};

// Holds a set exclusively for its lifetime, when it could be had.
class ExclusiveUse
{
public:
    ExclusiveUse(const QString &code, quint64 sessionId)
        : code_(code), sessionId_(sessionId), held_(AccountSetUsage::TryBeginExclusive(code, sessionId))
    {}
    ~ExclusiveUse()
    {
        if (held_)
            AccountSetUsage::EndExclusive(code_, sessionId_);
    }
    ExclusiveUse(const ExclusiveUse &) = delete;
    ExclusiveUse &operator=(const ExclusiveUse &) = delete;

    bool held() const { return held_; }

private:
    QString code_;
    quint64 sessionId_;
    bool held_;
};

// The answer to a session that must wait for another's use of the set.
inline const QString kSetInUse = QStringLiteral("其他用户正在使用本帐套，请稍后再试。");

} // namespace kalvo::server
