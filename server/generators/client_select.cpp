/*
 * Runs a client's statement text as a query after two barriers: the statement kind is checked for
 * the engine in use, then the database executes it in a read transaction. Either refusal is logged
 * and becomes nullopt, while a SELECT that finds nothing still gives an empty row set.
 */
#include "server/generators/client_select.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "server/generators/generators_log.h"
#include "server/session/statement_kind.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"

namespace kalvo::server {

std::optional<db::RowSet> ReadClientSelect(Tglasses &session, const QString &sql)
{
    db::Connection &db = session.providerDb();
    if (!IsStatementOf(sql, StatementKind::Read, db.engine())) {
        qCInfo(lcGenerators).noquote() << "statement refused: not a SELECT";
        return std::nullopt;
    }
    try {
        db::RowSet rows;
        // Assigned whole, so a repeated attempt of the transaction replaces the rows instead of
        // adding to them.
        InTransaction(db, db::TransactionMode::Read, [&] { rows = db.query(sql); });
        return rows;
    } catch (const db::DbError &e) {
        // Only database errors count as a refusal; any other exception passes on to the caller.
        qCInfo(lcGenerators).noquote() << "statement refused:" << e.message();
        return std::nullopt;
    }
}

} // namespace kalvo::server
