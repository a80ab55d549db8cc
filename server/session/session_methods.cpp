// The methods of the session itself: the account sets of a connection
// (getzt, setzt), the login (login, operatorlist, companyname, setpassword,
// setparam) and closedatabase.

#include "common/business_date.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/settings_row.h"
#include "platform/remote/remote_error.h"
#include "platform/secrets/passwords.h"
#include "server/accountset/account_set_usage.h"
#include "server/session/iglasses.h"
#include "server/session/login_throttle.h"
#include "server/session/operator_password.h"
#include "server/session/tglasses.h"
#include "server/settings/server_settings.h"
#include "server/transaction/write_transaction.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kNoPasswordYet = u"该操作员尚未设置密码，请在服务器上设置。"_s;
const QString kNoSuchUser = u"此用户不存在。"_s;

// Empty when no operator has that name, which callers must tell apart from an id.
std::optional<qint64> OperatorIdOf(db::Connection &db, const QString &name)
{
    const db::RowSet rows = db.query(u"SELECT id FROM userinfo WHERE name = ?"_s, {name});
    return rows.isEmpty() ? std::nullopt : std::optional<qint64>(rows.first().integer(0));
}

QString Getzt(Tglasses &session, const QStringList &)
{
    QStringList names;
    for (const AccountSetRow &row : session.settings().accountSets())
        names << row.name;
    return WritePipeList(names);
}

QString Setzt(Tglasses &session, const QStringList &args)
{
    // There are three outcomes: an unknown set gives an empty reply, a known one that cannot be
    // opened throws Lost, and a successful switch gives kTrue.
    const auto row = session.settings().findAccountSet(args[0]);
    if (!row)
        return {};
    if (!session.switchAccountSet(row->code, row->name))
        throw remote::RemoteError(remote::ErrorKind::Lost, kCannotOpenSet);
    return reply::kTrue;
}

QString Setparam(Tglasses &session, const QStringList &args)
{
    const QStringList items = ReadPipeList(args[0]);
    // Two items are required, and the date is read from the second, items[1].
    if (items.size() < 2)
        throw remote::RemoteError(remote::ErrorKind::ServerError, u"setparam 需要操作员和日期。"_s);
    // The date is checked before it is stored, so a bad one leaves the session's work date as it
    // was.
    if (!IsBusinessDate(items[1]))
        return kBadDate;
    session.setWorkDate(items[1]);
    return WritePipeList({session.accountSetCode(), session.accountSetName()});
}

QString Closedatabase(Tglasses &session, const QStringList &)
{
    session.closeDatabase();
    return {};
}

void LogRefusedLogin(Tglasses &session, const QString &name, const char *why)
{
    qCInfo(lcLogin).noquote() << "login as" << LoggedAttempt(name, session.peerAddress()) << "refused:" << why;
}

QString Login(Tglasses &session, const QStringList &args)
{
    // This comes before the password check, which would take a turn and count a failure for an
    // operator whose password nobody could enter.
    if (LacksPassword(session, args[0])) {
        LogRefusedLogin(session, args[0], "no password set yet");
        return kNoPasswordYet;
    }
    if (const QString refusal = OperatorPasswordRefusal(session, args[0], args[1]); !refusal.isEmpty())
        return refusal;
    // This is asked after the password check, so a caller with a wrong password is told of that
    // and not of the closing.
    if (AccountSetUsage::IsExclusive(session.accountSetCode(), session.sessionId())) {
        LogRefusedLogin(session, args[0], "a closing holds the account set alone");
        return kSetInUse;
    }
    // The lookup has to follow the password check, which closes the database of a session that is
    // not logged in yet.
    const auto id = OperatorIdOf(session.db(), args[0]); // the connection that the logged-in session keeps
    // The operator may have been removed since his password was read; the reply is then the same
    // as for a wrong password.
    if (!id)
        return reply::kWrongPassword;
    if (const QString refusal = session.logIn(*id, args[0]); !refusal.isEmpty())
        return refusal; // the server's bounds of logged-in connections
    return reply::kTrue;
}

QString Operatorlist(Tglasses &session, const QStringList &)
{
    // The list is flat, three items for each operator: two operators give six items, and the
    // reader has to cut it into threes.
    QStringList items;
    for (const db::Row &row : session.db().query(u"SELECT id, number, name FROM userinfo ORDER BY number, id"_s))
        items << row.text(u"id") << row.text(u"number") << row.text(u"name");
    return WritePipeList(items);
}

QString Companyname(Tglasses &session, const QStringList &)
{
    // A missing setting gives an empty text, not an error.
    return db::SettingValue(session.db(), u"本单位信息"_s, u"单位全名"_s).value_or(QString());
}

// The super user sets anyone's password, an operator his own.
QString Setpassword(Tglasses &session, const QStringList &args)
{
    if (const QString refusal = secrets::NewPasswordRefusal(args[1]); !refusal.isEmpty())
        return refusal;
    const auto id = OperatorIdOf(session.db(), args[0]);
    // An unknown name gives an empty id, which differs from that of a logged-in operator. An
    // ordinary operator is therefore told that only the super user may do this, and the reply for
    // an unknown user goes to the super user.
    if (!session.isSuperUser() && id != session.operatorId())
        return reply::kOnlySuperUser;
    if (!id)
        return kNoSuchUser;
    // Argon2id is slow by design, so the hash is made before the write transaction starts and does
    // not lengthen the time it holds its locks.
    const QString hash = secrets::HashPassword(args[1]);
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, db::FailureText(db::ErrorKind::Statement), [&] {
        const qint64 changed = db.execute(u"UPDATE userinfo SET f_password = ? WHERE id = ?"_s, {hash, *id});
        // No row changes when the operator was deleted between the lookup and this update; that is
        // answered as an unknown user.
        return changed > 0 ? reply::kTrue : kNoSuchUser;
    });
}

} // namespace

// Pairs each method name with its handler; all handlers share one signature. They index `args`
// directly, so the caller must supply at least two for login and setpassword, and one for setzt
// and setparam.
QList<IglassesMethod> SessionMethods()
{
    return {
        {u"getzt"_s, Getzt},
        {u"setzt"_s, Setzt},
        {u"operatorlist"_s, Operatorlist},
        {u"companyname"_s, Companyname},
        {u"login"_s, Login},
        {u"setpassword"_s, Setpassword},
        {u"setparam"_s, Setparam},
        {u"closedatabase"_s, Closedatabase},
    };
}

} // namespace kalvo::server
