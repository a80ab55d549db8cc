#include "server/generators/client_select.h"

#include "platform/db/connection.h"
#include "server/session/provider_guard.h"
#include "server/transaction/write_transaction.h"

#include <QLoggingCategory>

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcGenerators, "kalvo.generators")

} // namespace

std::optional<db::RowSet> ReadClientSelect(db::Connection &db, const QString &sql)
{
    if (const QString refusal = RefusalOf(sql, SqlUse::Read); !refusal.isEmpty()) {
        qCInfo(lcGenerators).noquote() << "statement refused:" << refusal;
        return std::nullopt;
    }
    db::RowSet rows;
    InTransaction(db, db::TransactionMode::Read, [&] { rows = db.query(sql); });
    return rows;
}

} // namespace kalvo::server
