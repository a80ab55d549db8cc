#include "server/session/operator_password.h"

#include "platform/db/connection.h"
#include "platform/secrets/passwords.h"
#include "server/session/login_throttle.h"
#include "server/session/tglasses.h"

#include <QLoggingCategory>

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcLogin, "kalvo.login")

// A longer password is refused before it is hashed: no operator has one, and
// a guesser must not make the server hash megabytes.
constexpr qsizetype kLongestPassword = 1024;
// Of a name that failed, this much is logged.
constexpr qsizetype kLoggedNameLength = 64;

bool PasswordMatches(db::Connection &db, const QString &name, const QString &password)
{
    if (password.toUtf8().size() > kLongestPassword)
        return false;
    const db::RowSet rows = db.query(QStringLiteral("SELECT f_password FROM userinfo WHERE name = ?"), {name});
    return !rows.isEmpty() && secrets::VerifyPassword(rows.first().text(0), password);
}

} // namespace

bool CheckOperatorPassword(Tglasses &session, const QString &name, const QString &password)
{
    LoginTurn turn(name, session.peerAddress());
    if (!turn.taken())
        return false;
    const bool matches = PasswordMatches(session.db(), name, password);
    turn.finish(matches);
    if (!matches)
        qCWarning(lcLogin).noquote() << "wrong password for" << name.left(kLoggedNameLength) << "from"
                                     << session.peerAddress().toString();
    return matches;
}

} // namespace kalvo::server
