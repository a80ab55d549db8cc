/*
 * Changes two fields of stored documents: the due date for a list of them, or the received amount
 * of a single one. Each method parses its argument first and answers false without opening a
 * transaction when it is malformed. Inside the transaction it loads the operator's scope and
 * checks each document before updating it.
 */
#include "server/writers/receivable_documents.h"

#include "common/replies.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/operator_scope.h"

#include <QDate>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Empty is accepted, which lets a due date be removed. "2024-02-30" has the right length but names
// no real day, so it fails.
bool IsDueDate(const QString &text)
{
    return text.isEmpty() || (text.size() == 10 && QDate::fromString(text, u"yyyy-MM-dd"_s).isValid());
}

// The ids of `items`, or nullopt when one is not a whole number.
std::optional<QList<qint64>> IdsOf(const QStringList &items)
{
    QList<qint64> ids;
    for (const QString &item : items) {
        const auto id = ParseWireInteger(item);
        if (!id)
            return std::nullopt;
        ids << *id;
    }
    return ids;
}

} // namespace

QString Ysqx(Tglasses &session, const QStringList &args)
{
    const QStringList items = ReadPipeList(args[0]);
    if (items.isEmpty() || !IsDueDate(items[0]))
        return reply::kFalse;
    // One bad id rejects the whole list before anything is written. A date with no ids gives an
    // empty list, and the call answers true with nothing changed.
    const auto ids = IdsOf(items.mid(1));
    if (!ids)
        return reply::kFalse;
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const OperatorScope scope = OperatorScope::Of(session);
        for (const qint64 id : *ids) {
            // A refusal throws out of the work, so dates already set for earlier ids in the list
            // are rolled back with it.
            RefuseOutsideScope(scope.documentRefusal(id));
            db.execute(u"UPDATE maincheck SET ysrq = ? WHERE id = ?"_s, {items[0], id});
        }
        return reply::kTrue;
    });
}

QString Bjsk(Tglasses &session, const QStringList &args)
{
    const auto id = ParseWireInteger(args[0]);
    if (!id)
        return reply::kFalse;
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        RefuseOutsideScope(OperatorScope::Of(session).documentRefusal(*id));
        // The audit and reversal conditions sit in the update itself, so test and change are one
        // step. COALESCE makes a NULL ifrollback count as not reversed; a document failing either
        // condition changes no row and answers false.
        const qint64 marked = db.execute(u"UPDATE maincheck SET skje = cjmoney WHERE id = ? "
                                         "AND ifcheck = 'true' AND COALESCE(ifrollback, '') <> 'true'"_s,
                                         {*id});
        return marked > 0 ? reply::kTrue : reply::kFalse;
    });
}

} // namespace kalvo::server
