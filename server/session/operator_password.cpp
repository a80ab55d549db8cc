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

bool PasswordMatches(db::Connection &db, const QString &name, const QString &password)
{
    const db::RowSet rows = db.query(QStringLiteral("SELECT id, f_password FROM userinfo WHERE name = ?"), {name});
    if (rows.isEmpty())
        return false;
    const QString stored = rows.first().text(u"f_password");
    if (stored.isEmpty())
        return false;
    if (secrets::IsPasswordHash(stored))
        return secrets::VerifyPassword(stored, password);
    if (stored != password)
        return false;
    db.execute(QStringLiteral("UPDATE userinfo SET f_password = ? WHERE id = ?"),
               {secrets::HashPassword(password), rows.first().integer(u"id")});
    return true;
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
