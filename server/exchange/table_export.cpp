#include "server/exchange/table_export.h"

#include "common/replies.h"
#include "platform/db/attached_table_files.h"
#include "platform/db/connection.h"
#include "platform/db/record.h"
#include "platform/db/row_stream.h"
#include "platform/db/schema.h"
#include "platform/db/table_file.h"
#include "platform/secrets/passwords.h"
#include "server/exchange/exchange_folder.h"
#include "server/exchange/package_tables.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"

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

// "FROM … WHERE … ORDER BY …" of the rows.
QString FromClause(const TableRows &rows)
{
    return u"FROM %1 WHERE %2 ORDER BY %3"_s.arg(db::SqlTable(rows.table), rows.where,
                                                 rows.orderBy.isEmpty() ? KeyOf(rows.table) : rows.orderBy);
}

bool IsOperators(const QString &table)
{
    return table.compare(kPackageOperators, Qt::CaseInsensitive) == 0;
}

// The rows from the stream into the file a row at a time.
void WriteRowByRow(db::RowStream &stream, const QString &path, const QString &table, ExportMode mode)
{
    db::TableFileWriter file(path, table, stream.columns(),
                             mode == ExportMode::MergeIfAny ? db::TableFileMode::Merge : db::TableFileMode::Anew);
    const qsizetype password = db::RowSet(stream.columns()).columnIndex(kPassword);
    if (!IsOperators(table) || password < 0) {
        file.appendAll(stream);
    } else {
        for (; !stream.atEnd(); stream.advance()) {
            QVariantList values = stream.values();
            BlankReadablePassword(values, password);
            file.append(values);
        }
    }
    file.finish();
}

} // namespace

QString WriteIntoOutFolder(Tglasses &session, const std::function<void(db::Connection &, const ExchangeFolder &)> &work)
{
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

OutFiles::OutFiles(db::Connection &db, const ExchangeFolder &folder) : db_(db), folder_(folder)
{
    // A set opened for reading only would attach the files for reading only too.
    if (db.engine() == db::Engine::SQLite && !db.readOnly())
        attached_ = std::make_unique<db::AttachedTableFiles>(db);
}

OutFiles::~OutFiles() = default;

void OutFiles::write(const QString &fileName, const TableRows &rows, ExportMode mode)
{
    const QString path = folder_.file(fileName);
    const QString from = FromClause(rows);
    auto stream = std::make_unique<db::RowStream>(db_, u"SELECT * "_s + from, rows.params);
    if (mode != ExportMode::Anew && stream->atEnd())
        return;
    if (!copiedInSqlite(path, rows, mode)) {
        WriteRowByRow(*stream, path, rows.table, mode);
        return;
    }
    const QList<db::Column> columns = stream->columns();
    stream.reset(); // SQLite drops no table while a statement reads
    if (mode == ExportMode::MergeIfAny)
        attached_->merge(path, from, rows.params);
    else
        attached_->write(path, rows.table, columns, from, rows.params);
}

// Whether the set copies the rows into the file itself: a file it writes
// already, or a new one while it can attach one, but for the operators,
// whose passwords are looked at one by one.
bool OutFiles::copiedInSqlite(const QString &path, const TableRows &rows, ExportMode mode) const
{
    if (!attached_ || IsOperators(rows.table))
        return false;
    return attached_->holds(path) || (mode != ExportMode::MergeIfAny && attached_->hasRoom());
}

void OutFiles::finish()
{
    if (attached_)
        attached_->finish();
}

void WriteInOneRead(db::Connection &db, const ExchangeFolder &folder, const std::function<void(OutFiles &)> &work)
{
    // Made anew by each attempt of the transaction, so that an attempt that
    // lost a race leaves no file behind for the next.
    std::optional<OutFiles> files;
    InTransaction(db, db::TransactionMode::Read, [&] {
        files.reset();
        files.emplace(db, folder);
        work(*files);
    });
    files->finish();
}

} // namespace kalvo::server
