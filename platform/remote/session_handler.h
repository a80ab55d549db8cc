#pragma once
// What the server does with the requests of one connection. The transport
// creates one handler per connection with the SessionFactory, on that
// connection's own thread, calls it there one request at a time, and
// destroys it there when the connection ends. A peer that never sends a
// request never gets a handler (nor the database connection it opens).
//
// Errors: a RemoteError thrown by a handler reaches the client with its kind
// and message; a RemoteError of kind Lost also ends the connection after it
// has been sent. A db::DbError reaches the client as Busy or ServerError with
// the user's words for its kind (db::FailureText), its own message going only
// to the log; any other std::exception as ServerError with its message. The
// connection stays open.

#include "platform/db/row_sink.h"
#include "platform/remote/messages.h"

#include <QHostAddress>
#include <QStringList>
#include <functional>
#include <memory>

namespace kalvo::remote {

class SessionHandler
{
public:
    virtual ~SessionHandler() = default;

    // A method call by name with its text arguments; answers the reply text.
    virtual QString call(const QString &method, const QStringList &args) = 0;
    // Provider `provider` (1 to 3) reads `sql` into a data packet: its rows
    // go to `rows` while the statement steps, and the transport sends them on
    // as they come. An error after some rows still reaches the client as
    // the request's error (it drops the rows it got).
    virtual void open(int provider, const QString &sql, db::RowSink &rows) = 0;
    // Provider `provider` runs `sql`; answers the rows it affected.
    virtual qint64 execute(int provider, const QString &sql) = 0;
    // Provider `provider` applies edited rows to one table.
    virtual ApplyResult apply(int provider, const ApplyRequest &request) = 0;

    // Asked after each reply: true ends the connection once the reply is sent.
    virtual bool endRequested() const { return false; }
    // Whether the peer has logged in; asked when the handler is made and after
    // each reply. Until it is, the connection has the limits of an unknown
    // peer (connection_limits.h); from then on it keeps those of a known one,
    // also when the session later ends its login.
    virtual bool authenticated() const { return false; }
    // Called from another thread while a request runs, when the peer has
    // gone: stop the request's database work soon, keeping nothing of it.
    // Must be safe against everything the handler's own thread does.
    virtual void interrupt() {}
};

// Who a session logs in as, for the bounds of logged-in connections.
struct LoginIdentity {
    QString operatorKey; // the same for every login of one operator of one account set
    bool superUser = false;
};

// Asked by a session before it logs in: counts its connection as logged in
// as `identity` (in place of an earlier login of the connection) and answers
// an empty text, or answers the refusal to show when a bound of the server
// forbids it (the connection then counts as before). A connection keeps its
// count until it ends or logs in again.
using LoginAdmission = std::function<QString(const LoginIdentity &)>;

struct PeerInfo {
    QHostAddress address;
    quint16 port = 0;
    quint64 connectionId = 0; // unique in the server's run, from 1
    LoginAdmission admitLogin;
};

// Makes the handler of a new connection when its first request begins to
// arrive, on the connection's thread. When it throws, the connection answers
// its first request with that error (a RemoteError keeps its kind and
// message, anything else is ServerError) and then ends: so a session that
// cannot start (its account set cannot be opened) still tells the client why.
using SessionFactory = std::function<std::unique_ptr<SessionHandler>(const PeerInfo &)>;

} // namespace kalvo::remote
