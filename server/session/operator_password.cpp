#include "server/session/operator_password.h"

#include "platform/db/connection.h"
#include "platform/secrets/passwords.h"
#include "server/session/login_throttle.h"
#include "server/session/tglasses.h"

#include <QLoggingCategory>

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcLogin, "kalvo.login")

// Of a name that failed, this much is logged.
constexpr qsizetype kLoggedNameLength = 64;

db::RowSet StoredPasswords(db::Connection &db, const QString &name)
{
    return db.query(QStringLiteral("SELECT f_password FROM userinfo WHERE name = ?"), {name});
}

bool PasswordMatches(db::Connection &db, const QString &name, const QString &password)
{
    // A longer password is refused before it is hashed: no operator has one,
    // and a guesser must not make the server hash megabytes.
    if (password.toUtf8().size() > secrets::kLongestPassword)
        return false;
    const db::RowSet rows = StoredPasswords(db, name);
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

bool LacksPassword(Tglasses &session, const QString &name)
{
    const db::RowSet rows = StoredPasswords(session.db(), name);
    return !rows.isEmpty() && !secrets::IsPasswordHash(rows.first().text(0));
}

} // namespace kalvo::server
