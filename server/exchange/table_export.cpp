#include "server/exchange/table_export.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/db/table_file.h"
#include "platform/secrets/passwords.h"
#include "server/exchange/exchange_folder.h"
#include "server/exchange/package_tables.h"
#include "server/session/tglasses.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcExchangeOut, "kalvo.exchange.out")

const QString kPassword = u"f_password"_s;

// An operator's stored password goes out only in its hash form; a readable
// one (older data) goes out empty.
db::RowSet WithoutReadablePasswords(const QString &table, const db::RowSet &rows)
{
    const qsizetype password = rows.columnIndex(kPassword);
    if (table.compare(kPackageOperators, Qt::CaseInsensitive) != 0 || password < 0)
        return rows;
    db::RowSet result(rows.columns());
    result.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QVariantList values = rows.values(row);
        if (!values[password].isNull() && !secrets::IsPasswordHash(values[password].toString()))
            values[password] = QString();
        result.append(std::move(values));
    }
    return result;
}

// The key column of an account-set table.
QString KeyOf(const QString &table)
{
    if (const db::TableDef *definition = db::AccountSetSchema().table(table)) {
        for (const db::ColumnDef &column : definition->columns) {
            if (column.key)
                return column.name;
        }
    }
    return u"id"_s;
}

} // namespace

QString WriteIntoOutFolder(Tglasses &session, const QString &right,
                           const std::function<void(db::Connection &, const ExchangeFolder &)> &work)
{
    if (!right.isEmpty() && !session.HasRight(right))
        return reply::kNoRight;
    const ExchangeFolder folder = ExchangeFolder::Out(session);
    try {
        work(session.db(), folder);
        return reply::kTrue;
    } catch (const std::exception &error) {
        qCWarning(lcExchangeOut).noquote()
            << "connection" << session.sessionId() << "could not write into" << folder.path() << ":" << error.what();
        return reply::kFalse;
    }
}

db::RowSet SelectRows(db::Connection &db, const QString &table, const QString &where, const QVariantList &params,
                      const QString &orderBy)
{
    return db.query(u"SELECT * FROM %1 WHERE %2 ORDER BY %3"_s.arg(db::SqlTable(table), where,
                                                                   orderBy.isEmpty() ? KeyOf(table) : orderBy),
                    params);
}

void WriteExportFile(const ExchangeFolder &folder, const QString &fileName, const QString &table,
                     const db::RowSet &rows)
{
    db::WriteTableFile(folder.file(fileName), table, WithoutReadablePasswords(table, rows));
}

void MergeExportFile(const ExchangeFolder &folder, const QString &fileName, const QString &table,
                     const db::RowSet &rows)
{
    db::MergeTableFile(folder.file(fileName), table, WithoutReadablePasswords(table, rows));
}

} // namespace kalvo::server
