#pragma once
// The three dataset providers of a session: a client's SELECT returns a data
// packet, an INSERT, UPDATE or DELETE runs, and edited rows are applied to
// one table by its key. They run on the session's provider connection, where
// the database engine refuses what only the server's methods may do
// (server/accountset/account_set_guard.h): that refusal reaches the client as
// "此数据只能由服务器的业务功能修改。". As a second line, no packet carries a
// column `f_password`.

#include "platform/db/row_set.h"
#include "platform/db/row_sink.h"
#include "platform/remote/messages.h"

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// The rows go to `rows` in parts while the statement steps.
void ProviderOpen(db::Connection &db, int provider, const QString &sql, db::RowSink &rows);
qint64 ProviderExecute(db::Connection &db, int provider, const QString &sql);
// In one transaction: an update or delete must match exactly one row; an
// inserted row whose `id` is empty or 0 takes its id from NextTableId on the
// plain connection `plain`. The result lists the id of every inserted row, in order.
remote::ApplyResult ProviderApply(db::Connection &db, db::Connection &plain, int provider,
                                  const remote::ApplyRequest &request);

// The packet without its password columns.
db::RowSet WithoutPasswordColumns(const db::RowSet &rows);

} // namespace kalvo::server
