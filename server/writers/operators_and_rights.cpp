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

namespace kalvo::server {
namespace {

const QString kOnlySuperUser = QStringLiteral("只有超级用户才有此项操作的权限。");

[[noreturn]] void FailCall(const QString &message)
{
    throw remote::RemoteError(remote::ErrorKind::ServerError, message);
}

QString AddOperator(db::Connection &db, const QString &pstring)
{
    const QStringList items = ReadPipeList(pstring);
    if (items.size() < 2)
        FailCall(QStringLiteral("添加操作员需要编号和姓名。"));
    const QString &number = items[0], &name = items[1];
    // The name check and the insert in one serializable transaction: two
    // connections adding the same name cannot both succeed.
    return RunWrite(db, db::TransactionMode::Serializable, reply::kFailed, [&] {
        if (!db.query(QStringLiteral("SELECT id FROM userinfo WHERE name = ?"), {name}).isEmpty())
            Refuse(QStringLiteral("此用户已经存在。"));
        db.execute(QStringLiteral("INSERT INTO userinfo (id, number, name) VALUES (?, ?, ?)"),
                   {db::NextTableId(db, QStringLiteral("userinfo")), number, name});
        return reply::kTrue;
    });
}

QString DeleteOperator(db::Connection &db, const QString &pstring)
{
    const auto id = ParseWireInteger(pstring);
    if (!id)
        return reply::kFailed;
    if (*id == kSuperUserId)
        return QStringLiteral("超级用户不能被删除。");
    return RunWrite(db, db::TransactionMode::Write, reply::kFailed, [&] {
        db.execute(QStringLiteral("DELETE FROM userright WHERE userid = ?"), {*id});
        db.execute(QStringLiteral("DELETE FROM userinfo WHERE id = ?"), {*id});
        return reply::kTrue;
    });
}

// An operator's rights scope: a store's name or nothing, and a sales scope of
// nothing, "零售" or "批发". A malformed scope or a missing operator fails.
QString SetScope(db::Connection &db, const QString &pstring)
{
    static const QStringList salesScopes = {QString(), QStringLiteral("零售"), QStringLiteral("批发")};
    const QStringList items = ReadPipeList(pstring);
    const auto id = items.isEmpty() ? std::nullopt : ParseWireInteger(items[0]);
    if (id == kSuperUserId)
        return QStringLiteral("超级用户具有所有的权限。");
    if (!id || items.size() != 3 || !salesScopes.contains(items[2]))
        return reply::kFailed;
    return RunWrite(db, db::TransactionMode::Write, reply::kFailed, [&] {
        const qint64 changed =
            db.execute(QStringLiteral("UPDATE userinfo SET store = ?, sell = ? WHERE id = ?"), {items[1], items[2], *id});
        return changed > 0 ? reply::kTrue : reply::kFailed;
    });
}

// Sets one right of the operator: "true" grants it (a row is made on the first
// grant, and the discount right takes its limit), "false" revokes a granted one.
void SetRight(db::Connection &db, qint64 userId, qint64 rightId, const QString &rightName, const QString &value,
              const QString &discountLimit)
{
    const db::RowSet rows =
        db.query(QStringLiteral("SELECT id FROM userright WHERE userid = ? AND rightid = ?"), {userId, rightId});
    if (value == reply::kFalse) {
        if (!rows.isEmpty())
            db.execute(QStringLiteral("UPDATE userright SET ifhave = ? WHERE id = ?"), {reply::kFalse, rows.first().integer(0)});
        return;
    }
    if (value != reply::kTrue)
        return;
    qint64 rowId = 0;
    if (rows.isEmpty()) {
        rowId = db::NextTableId(db, QStringLiteral("userright"));
        db.execute(QStringLiteral("INSERT INTO userright (id, userid, rightid, ifhave) VALUES (?, ?, ?, ?)"),
                   {rowId, userId, rightId, reply::kTrue});
    } else {
        rowId = rows.first().integer(0);
        db.execute(QStringLiteral("UPDATE userright SET ifhave = ? WHERE id = ?"), {reply::kTrue, rowId});
    }
    if (rightName == kDiscountRight)
        db.execute(QStringLiteral("UPDATE userright SET f_param = ? WHERE id = ?"), {discountLimit, rowId});
}

// The ids of the catalogue's rights by name in lower case.
QHash<QString, qint64> RightIds(db::Connection &db)
{
    QHash<QString, qint64> ids;
    for (const db::Row &row : db.query(QStringLiteral("SELECT id, name FROM rightinfo ORDER BY id"))) {
        const QString name = row.text(1).toLower();
        if (!ids.contains(name)) // the first of equal names counts
            ids.insert(name, row.integer(0));
    }
    return ids;
}

} // namespace

QString Writeuserinfo(Tglasses &session, const QStringList &args)
{
    if (!session.isSuperUser())
        return kOnlySuperUser;
    const QString &dotype = args[0];
    if (dotype == kAdd)
        return AddOperator(session.db(), args[1]);
    if (dotype == kDelete)
        return DeleteOperator(session.db(), args[1]);
    if (dotype == QStringLiteral("权限范围"))
        return SetScope(session.db(), args[1]);
    return {};
}

QString Userright(Tglasses &session, const QStringList &args)
{
    if (!session.isSuperUser())
        return kOnlySuperUser;
    const auto userId = ParseWireInteger(args[0]);
    if (!userId)
        FailCall(QStringLiteral("“%1”不是有效的操作员编号。").arg(args[0]));
    if (*userId == kSuperUserId)
        return QStringLiteral("超级用户具有所有的权限。");
    const NameValueList items = NameValueList::fromWire(args[1]);
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        if (db.query(QStringLiteral("SELECT id FROM userinfo WHERE id = ?"), {*userId}).isEmpty())
            Refuse(reply::kFalse);
        const QHash<QString, qint64> rightIds = RightIds(db);
        for (const NameValue &item : items.items()) {
            const auto rightId = rightIds.constFind(item.key.toLower());
            if (rightId != rightIds.constEnd())
                SetRight(db, *userId, *rightId, item.key, items.valueOr(item.key), args[2]);
        }
        return reply::kTrue;
    });
}

} // namespace kalvo::server
