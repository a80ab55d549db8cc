#pragma once
// The system's dial-up networking as the exchange windows use it: the entries
// of the phonebook, their dialogs, the active dial-up connections and a dial
// that blocks until the line is up or has failed. Events are plain callbacks,
// called on the caller's thread.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kalvo::dialup {

class DialUpService
{
public:
    virtual ~DialUpService() = default;

    // The names of the dial-up entries, read afresh.
    virtual QStringList entries() = 0;
    // Open the system's dialog for a new entry, or for the entry `name`, and
    // return when it is closed.
    virtual void createEntry() = 0;
    virtual void editEntry(const QString &name) = 0;
    virtual void deleteEntry(const QString &name) = 0;

    // The handles of the active dial-up connections (never another kind's).
    virtual QStringList activeConnections() = 0;
    virtual void hangUp(const QString &handle) = 0;

    // The user name and password of the next dial of `name` only.
    virtual void setCredentials(const QString &name, const QString &user, const QString &password) = 0;
    // Dials `name`: OnDialing, then OnConnect or OnNotConnected; OnError when
    // the entry cannot be dialled at all.
    virtual void dial(const QString &name) = 0;

    std::function<void()> OnDialing;
    std::function<void()> OnConnect;
    std::function<void(int code, const QString &text)> OnNotConnected;
    // Any failure of an operation, with the system's text.
    std::function<void(const QString &text)> OnError;

protected:
    // Raise the events that have a handler.
    void reportDialing();
    void reportConnect();
    void reportNotConnected(int code, const QString &text);
    void reportError(const QString &text);
};

using DialUpFactory = std::function<std::unique_ptr<DialUpService>()>;

} // namespace kalvo::dialup
