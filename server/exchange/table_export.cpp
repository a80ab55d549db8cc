#include "server/exchange/table_export.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/record.h"
#include "platform/db/row_stream.h"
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
void BlankReadablePassword(QVariantList &values, qsizetype password)
{
    if (!values[password].isNull() && !secrets::IsPasswordHash(values[password].toString()))
        values[password] = QString();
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

void ExportRows(db::Connection &db, const ExchangeFolder &folder, const QString &fileName, const TableRows &rows,
                ExportMode mode, const std::function<void(db::RowStream &)> &seen)
{
    db::RowStream stream(
        db,
        u"SELECT * FROM %1 WHERE %2 ORDER BY %3"_s.arg(db::SqlTable(rows.table), rows.where,
                                                       rows.orderBy.isEmpty() ? KeyOf(rows.table) : rows.orderBy),
        rows.params);
    if (mode != ExportMode::Anew && stream.atEnd())
        return;
    db::TableFileWriter file(folder.file(fileName), rows.table, stream.columns(),
                             mode == ExportMode::MergeIfAny ? db::TableFileMode::Merge : db::TableFileMode::Anew);
    const qsizetype password = db::RowSet(stream.columns()).columnIndex(kPassword);
    if (rows.table.compare(kPackageOperators, Qt::CaseInsensitive) != 0 || password < 0) {
        file.appendAll(stream, seen);
    } else {
        for (; !stream.atEnd(); stream.advance()) {
            if (seen)
                seen(stream);
            QVariantList values = stream.values();
            BlankReadablePassword(values, password);
            file.append(values);
        }
    }
    file.finish();
}

} // namespace kalvo::server
