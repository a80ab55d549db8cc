/*
 * Adds and deletes operators, sets their scope, and grants or revokes their rights, with the
 * action word choosing the path in the first method. Arguments are parsed and the super user's id
 * is turned away before a transaction opens; the writes then run inside RunWrite, so each call
 * changes everything or nothing. Rights arrive by name and are matched without regard to case
 * against the catalogue, whose ids key the userright rows. Failures take two forms: a reply text,
 * or a remote error for arguments that cannot be used at all.
 */
#include "server/writers/operators_and_rights.h"

#include "common/replies.h"
#include "common/right_names.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/remote/remote_error.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/record_primitives.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Called before RunWrite starts, so the client gets a remote error instead of a reply text and no
// transaction is left to undo.
[[noreturn]] void FailCall(const QString &message)
{
    throw remote::RemoteError(remote::ErrorKind::ServerError, message);
}

QString AddOperator(db::Connection &db, const QString &pstring)
{
    const QStringList items = ReadPipeList(pstring);
    if (items.size() < 2)
        FailCall(u"添加操作员需要编号和姓名。"_s);
    const QString &number = items[0], &name = items[1];
    // The name check and the insert in one serializable transaction: two
    // connections adding the same name cannot both succeed.
    return RunWrite(db, db::TransactionMode::Serializable, reply::kFailed, [&] {
        if (!db.query(u"SELECT id FROM userinfo WHERE name = ?"_s, {name}).isEmpty())
            Refuse(u"此用户已经存在。"_s);
        // The id is drawn inside the same transaction as the insert, so the number and the row
        // stand or fall together. Items after the second are ignored.
        db.execute(u"INSERT INTO userinfo (id, number, name) VALUES (?, ?, ?)"_s,
                   {db::NextTableId(db, u"userinfo"_s), number, name});
        return reply::kTrue;
    });
}

QString DeleteOperator(db::Connection &db, const QString &pstring)
{
    const auto id = ParseWireInteger(pstring);
    if (!id)
        return reply::kFailed;
    if (*id == kSuperUserId)
        return u"超级用户不能被删除。"_s;
    return RunWrite(db, db::TransactionMode::Write, reply::kFailed, [&] {
        // The rights go before the operator, so no userright row is left pointing at a deleted
        // user; one transaction covers both. The row counts are not looked at, so an id without an
        // operator also answers true.
        db.execute(u"DELETE FROM userright WHERE userid = ?"_s, {*id});
        db.execute(u"DELETE FROM userinfo WHERE id = ?"_s, {*id});
        return reply::kTrue;
    });
}

// An operator's rights scope: a store's name or nothing, and a sales scope of
// nothing, "零售" or "批发". A malformed scope or a missing operator fails.
QString SetScope(db::Connection &db, const QString &pstring)
{
    static const QStringList salesScopes = {QString(), u"零售"_s, u"批发"_s};
    const QStringList items = ReadPipeList(pstring);
    const auto id = items.isEmpty() ? std::nullopt : ParseWireInteger(items[0]);
    // An id that did not parse is an empty optional, which never equals kSuperUserId, so it falls
    // through to the next test and fails there. The super user's id gets its own answer even when
    // the other items are missing.
    if (id == kSuperUserId)
        return u"超级用户具有所有的权限。"_s;
    // Exactly three items are needed: "7 | East | 零售" passes, while "7 | East" has two and fails.
    // The store's name is not compared with the store table here.
    if (!id || items.size() != 3 || !salesScopes.contains(items[2]))
        return reply::kFailed;
    return RunWrite(db, db::TransactionMode::Write, reply::kFailed, [&] {
        const qint64 changed =
            db.execute(u"UPDATE userinfo SET store = ?, sell = ? WHERE id = ?"_s, {items[1], items[2], *id});
        // No changed row means the operator does not exist, which is how a missing one is noticed
        // without a separate query.
        return changed > 0 ? reply::kTrue : reply::kFailed;
    });
}

// Sets one right of the operator: "true" grants it (a row is made on the first
// grant, and the discount right takes its limit), "false" revokes a granted one.
void SetRight(db::Connection &db, qint64 userId, qint64 rightId, const QString &rightName, const QString &value,
              const QString &discountLimit)
{
    const db::RowSet rows = db.query(u"SELECT id FROM userright WHERE userid = ? AND rightid = ?"_s, {userId, rightId});
    // Revoking keeps the row and its f_param and just sets ifhave to false, so a later grant finds
    // the row and reuses it. A right that never had a row stays without one.
    if (value == reply::kFalse) {
        if (!rows.isEmpty())
            db.execute(u"UPDATE userright SET ifhave = ? WHERE id = ?"_s, {reply::kFalse, rows.first().integer(0)});
        return;
    }
    // A value that is neither word leaves the right as it is, without failing the other items of
    // the call.
    if (value != reply::kTrue)
        return;
    // Both branches leave the row's id here, so the limit below can be written the same way for a
    // new and an existing row.
    qint64 rowId = 0;
    if (rows.isEmpty()) {
        rowId = db::NextTableId(db, u"userright"_s);
        db.execute(u"INSERT INTO userright (id, userid, rightid, ifhave) VALUES (?, ?, ?, ?)"_s,
                   {rowId, userId, rightId, reply::kTrue});
    } else {
        rowId = rows.first().integer(0);
        db.execute(u"UPDATE userright SET ifhave = ? WHERE id = ?"_s, {reply::kTrue, rowId});
    }
    if (rightName == kDiscountRight)
        db.execute(u"UPDATE userright SET f_param = ? WHERE id = ?"_s, {discountLimit, rowId});
}

// The ids of the catalogue's rights by name in lower case.
QHash<QString, qint64> RightIds(db::Connection &db)
{
    QHash<QString, qint64> ids;
    for (const db::Row &row : db.query(u"SELECT id, name FROM rightinfo ORDER BY id"_s)) {
        const QString name = row.text(1).toLower();
        if (!ids.contains(name)) // the first of equal names counts
            ids.insert(name, row.integer(0));
    }
    return ids;
}

} // namespace

QString Writeuserinfo(Tglasses &session, const QStringList &args)
{
    const QString &dotype = args[0];
    if (dotype == kAdd)
        return AddOperator(session.db(), args[1]);
    if (dotype == kDelete)
        return DeleteOperator(session.db(), args[1]);
    if (dotype == u"权限范围"_s)
        return SetScope(session.db(), args[1]);
    // An unknown action writes nothing and answers an empty text, not one of the failure replies.
    return {};
}

QString Userright(Tglasses &session, const QStringList &args)
{
    const auto userId = ParseWireInteger(args[0]);
    if (!userId)
        FailCall(u"“%1”不是有效的操作员编号。"_s.arg(args[0]));
    if (*userId == kSuperUserId)
        return u"超级用户具有所有的权限。"_s;
    const NameValueList items = NameValueList::fromWire(args[1]);
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        // Checked inside the transaction and before the first grant, so no rights rows are made
        // for an id that has no operator.
        if (db.query(u"SELECT id FROM userinfo WHERE id = ?"_s, {*userId}).isEmpty())
            Refuse(reply::kFalse);
        const QHash<QString, qint64> rightIds = RightIds(db);
        for (const NameValue &item : items.items()) {
            const auto rightId = rightIds.constFind(item.key.toLower());
            // Names the catalogue does not hold are passed over, and the call can still answer
            // true. All items share the transaction: a database failure at the third right also
            // undoes the first two.
            if (rightId != rightIds.constEnd())
                SetRight(db, *userId, *rightId, item.key, items.valueOr(item.key), args[2]);
        }
        return reply::kTrue;
    });
}

} // namespace kalvo::server
