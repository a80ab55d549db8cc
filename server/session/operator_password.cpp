#include "server/session/operator_password.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/secrets/passwords.h"
#include "server/session/login_throttle.h"
#include "server/session/tglasses.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

db::RowSet StoredPasswords(db::Connection &db, const QString &name)
{
    return db.query(u"SELECT f_password FROM userinfo WHERE name = ?"_s, {name});
}

bool PasswordMatches(const db::RowSet &stored, const QString &password)
{
    // A longer password is refused before it is hashed: no operator has one,
    // and a guesser must not make the server hash megabytes.
    if (password.toUtf8().size() > secrets::kLongestPassword)
        return false;
    return !stored.isEmpty() && secrets::VerifyPassword(stored.first().text(0), password);
}

} // namespace

QString OperatorPasswordRefusal(Tglasses &session, const QString &name, const QString &password)
{
    const db::RowSet stored = StoredPasswords(session.db(), name);
    if (!session.loggedIn())
        session.closeDatabase(); // a stranger waits for his turn without a database connection
    LoginTurn turn(LoginThrottle::Shared(), name, session.peerAddress());
    if (!turn.taken())
        return reply::kServerBusy;
    const bool matches = PasswordMatches(stored, password);
    turn.finish(matches);
    if (matches)
        return {};
    qCWarning(lcLogin).noquote() << "wrong password for" << LoggedAttempt(name, session.peerAddress());
    return reply::kWrongPassword;
}

bool LacksPassword(Tglasses &session, const QString &name)
{
    const db::RowSet rows = StoredPasswords(session.db(), name);
    return !rows.isEmpty() && !secrets::IsPasswordHash(rows.first().text(0));
}

} // namespace kalvo::server
