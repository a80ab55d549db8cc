/*
 * Runs a client's queries, write statements and row edits on the provider connection, and turns
 * refusals into the user's words. SQL text from the client is checked for its names and kind
 * before the engine sees it, and the engine's own refusals pass through Guarded. Row edits carry
 * no SQL: their statements are built here from the table's own column names, with the values
 * bound. New ids are drawn on the plain connection first, then all edits run in one transaction.
 * Rows of a query pass through PasswordFilter on their way to the caller's sink.
 */
#include "server/session/providers.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/db_error.h"
#include "platform/db/guard.h"
#include "platform/remote/remote_error.h"
#include "server/accountset/text_lengths.h"
#include "server/session/statement_kind.h"
#include "server/session/statement_names.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The number is only checked for its range of 1 to 3; it does not change what is run.
void CheckProvider(int provider)
{
    if (provider < 1 || provider > 3)
        remote::Refuse(u"没有数据集%1。"_s.arg(provider));
}

const QString kPasswordColumn = u"f_password"_s;
const QString kNotReadable = u"没有读取这些数据的权限。"_s;

void CheckSql(const db::Connection &db, const QString &sql, StatementKind kind)
{
    // Names are judged before the kind, so a statement that fails both tests is answered with the
    // missing permission.
    if (!UnallowedName(sql, db.engine()).isEmpty())
        remote::Refuse(kNotReadable);
    if (IsStatementOf(sql, kind, db.engine()))
        return;
    // Text that does not even start as a statement gets a hint about its spelling instead of one
    // about the permitted kinds.
    if (!StartsAsStatement(sql, db.engine()))
        remote::Refuse(u"这条语句不能识别，请检查它的写法。"_s);
    remote::Refuse(kind == StatementKind::Read ? u"数据集只能执行查询语句。"_s
                                               : u"数据集只能执行插入、修改和删除语句。"_s);
}

// Runs `work`, turning the engine's guard refusal into the user's words.
template <typename Work>
auto Guarded(StatementKind kind, const Work &work)
{
    try {
        return work();
    } catch (const db::DbError &e) {
        // This is looked for in the message whatever the error's kind, so it has to come before
        // the kind is tested.
        if (const QString tooLong = TooLongRefusalIn(e.message()); !tooLong.isEmpty())
            remote::Refuse(tooLong);
        // Other database errors, such as Busy or Stopped, go on unchanged to the caller.
        if (e.kind() != db::ErrorKind::Forbidden)
            throw;
        // A forbidden read is answered as missing permission unless the engine's message carries
        // the server-only text; a forbidden write always gets the server-only text.
        if (kind == StatementKind::Read && !e.message().contains(db::kServerOnlyRefusal))
            remote::Refuse(kNotReadable);
        remote::Refuse(db::kServerOnlyRefusal);
    }
}

// The table's columns; the table must be one of the account set's.
const QList<db::Column> &ApplyColumns(db::Connection &db, const QString &table)
{
    // The name is put into the statement text later and cannot be bound as a value, so it must
    // first be known as a table.
    if (!db.hasTable(table))
        remote::Refuse(u"不能修改表“%1”。"_s.arg(table));
    return db.columnsOf(table);
}

QVariant Bindable(const QVariant &value, const db::Column &column)
{
    // A null is given the column's type, and text is converted to that type, so a number sent as
    // text is not bound as a string. Values of other types are bound as they came.
    if (value.isNull())
        return db::NullOf(column.type);
    if (value.typeId() == QMetaType::QString)
        return db::ValueFromText(value.toString(), column.type, column.name);
    return value;
}

// The two lists run in parallel: values[i] belongs to names[i], and both must grow together.
struct Assignment {
    QStringList names;
    QVariantList values;
};

Assignment Assign(const QList<db::Column> &columns, const remote::ApplyChange &change)
{
    Assignment assignment;
    for (const auto &[name, value] : change.values) {
        const qsizetype i = db::FindColumn(columns, name);
        if (i < 0)
            remote::Refuse(u"没有字段“%1”。"_s.arg(name));
        // The name is taken from the table's column, not from the client, because it is joined
        // into the SQL text unbound.
        assignment.names << columns[i].name;
        assignment.values << Bindable(value, columns[i]);
    }
    return assignment;
}

void RequireOneRow(qint64 affected, const QString &table)
{
    // Zero rows means that the key is gone or wrong, more than one that it is not unique. The
    // throw leaves ApplyChanges before its commit.
    if (affected != 1)
        throw db::DbError(db::ErrorKind::Statement,
                          u"%1 rows of %2 matched the key, not one"_s.arg(affected).arg(table));
}

// The id of an inserted row that names none (or 0), taken from the table's
// counter on the plain connection before the guarded transaction starts: the
// counters are the server's rows, and on SQLite the guarded transaction
// holds the write lock.
qint64 NewRowId(db::Connection &plain, const QString &table, const QList<db::Column> &columns,
                const remote::ApplyChange &change)
{
    // An answer of 0 means that no id is to be set: the change is no insert, the table has no
    // `id`, or, as tested below, the client named an id other than 0.
    if (change.kind != remote::ApplyChange::Insert || db::FindColumn(columns, u"id") < 0)
        return 0;
    for (const auto &[name, value] : change.values)
        if (name.compare(u"id", Qt::CaseInsensitive) == 0 && !value.isNull() && db::IntegerOf(value) != 0)
            return 0;
    return db::NextTableId(plain, table);
}

// Inserts the row, with `newId` (when not 0) as its id; answers the row's id.
qint64 InsertRow(db::Connection &db, const QString &table, Assignment row, qint64 newId)
{
    const qsizetype at = row.names.indexOf(u"id"_s); // names as the table spells them
    // A new id is appended when the row does not name the column, and replaces the null or 0 when
    // it does. With `newId` 0 the row stays as the client sent it.
    if (newId != 0 && at < 0) {
        row.names << u"id"_s;
        row.values << newId;
    } else if (newId != 0) {
        row.values[at] = newId;
    }
    QStringList marks(row.names.size(), u"?"_s);
    db.executeBuilt(
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(db.ownTable(table), row.names.join(u','), marks.join(u',')),
        row.values);
    // Example: with `newId` 0 and a client's id of 57 the answer is 57; for a row without an `id`
    // column it is 0.
    return newId != 0 || at < 0 ? newId : db::IntegerOf(row.values[at]);
}

// The key column of an apply: `id`, or `f_name` of `t_blob`.
const db::Column &ApplyKey(const QList<db::Column> &columns, const remote::ApplyRequest &request)
{
    const qsizetype keyIndex = db::FindColumn(columns, request.keyColumn);
    const bool keyAllowed = request.keyColumn.compare(u"id", Qt::CaseInsensitive) == 0 ||
                            (request.keyColumn.compare(u"f_name", Qt::CaseInsensitive) == 0 &&
                             request.table.compare(u"t_blob", Qt::CaseInsensitive) == 0);
    // The index is -1 for an unknown column, so the refusal must come before the list is indexed.
    if (keyIndex < 0 || !keyAllowed)
        remote::Refuse(u"表“%1”不能以“%2”为关键字。"_s.arg(request.table, request.keyColumn));
    return columns[keyIndex];
}

void UpdateRow(db::Connection &db, const QString &table, const db::Column &key, const QVariant &keyValue,
               Assignment row)
{
    QStringList sets;
    for (const QString &name : row.names)
        sets << name + u" = ?"_s;
    // A change that names no fields would give an empty SET list. It is passed over without
    // looking whether its key exists.
    if (sets.isEmpty())
        return;
    // The key's value goes last because its mark, in the WHERE clause, follows those of the SET
    // list.
    row.values << keyValue;
    RequireOneRow(db.executeBuilt(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(db.ownTable(table), sets.join(u','), key.name),
                                  row.values),
                  table);
}

remote::ApplyResult ApplyChanges(db::Connection &db, db::Connection &plain, const remote::ApplyRequest &request)
{
    const QList<db::Column> &columns = ApplyColumns(db, request.table);
    const db::Column &key = ApplyKey(columns, request);
    // There is one entry for each change, 0 where none is needed, so that newIds[i] matches
    // changes[i] in the loop below.
    QList<qint64> newIds;
    for (const remote::ApplyChange &change : request.changes)
        newIds << NewRowId(plain, request.table, columns, change);
    remote::ApplyResult result;
    db::Transaction transaction(db);
    for (qsizetype i = 0; i < request.changes.size(); ++i) {
        const remote::ApplyChange &change = request.changes[i];
        Assignment row = Assign(columns, change);
        const QVariant keyValue = Bindable(change.key, key);
        switch (change.kind) {
        case remote::ApplyChange::Update: UpdateRow(db, request.table, key, keyValue, std::move(row)); break;
        case remote::ApplyChange::Delete:
            RequireOneRow(
                db.executeBuilt(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(db.ownTable(request.table), key.name), {keyValue}),
                request.table);
            break;
        case remote::ApplyChange::Insert:
            // Only inserts add to the result: an update followed by two inserts gives three
            // entries in `newIds` but two inserted ids.
            result.insertedIds << InsertRow(db, request.table, std::move(row), newIds[i]);
            break;
        }
    }
    // This is reached only when every change went through, as a failed one throws out of the loop.
    transaction.commit();
    return result;
}

} // namespace

db::RowSet WithoutPasswordColumns(const db::RowSet &rows)
{
    // The source positions of the columns to keep: for id, F_PASSWORD, name they are 0 and 2, and
    // each row is rebuilt from those.
    QList<qsizetype> kept;
    QList<db::Column> columns;
    for (qsizetype i = 0; i < rows.columnCount(); ++i) {
        if (rows.columns()[i].name.compare(kPasswordColumn, Qt::CaseInsensitive) == 0)
            continue;
        kept << i;
        columns << rows.columns()[i];
    }
    // With nothing to drop the rows are returned as they are, without the copy value by value.
    if (kept.size() == rows.columnCount())
        return rows;
    db::RowSet out(columns);
    out.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QVariantList values;
        for (qsizetype i : kept)
            values << rows.value(r, i);
        out.append(std::move(values));
    }
    return out;
}

namespace {

// Passes a statement's rows on without their password columns.
class PasswordFilter : public db::RowSink
{
public:
    explicit PasswordFilter(db::RowSink &next) : next_(next) {}
    void begin(const QList<db::Column> &columns) override
    {
        // An empty row set carries the columns through the same function that take() uses, so the
        // announced columns and the later rows lose the same ones.
        next_.begin(WithoutPasswordColumns(db::RowSet(columns)).columns());
    }
    void take(db::RowSet rows) override { next_.take(WithoutPasswordColumns(rows)); }
    qsizetype partBytes() const override { return next_.partBytes(); }

private:
    db::RowSink &next_;
};

} // namespace

void ProviderOpen(db::Connection &db, int provider, const QString &sql, db::RowSink &rows)
{
    CheckProvider(provider);
    CheckSql(db, sql, StatementKind::Read);
    Guarded(StatementKind::Read, [&] {
        // Read-only: a read takes no row locks (FOR UPDATE is refused) and writes nothing.
        db::Transaction readOnly(db, db::TransactionMode::Read);
        // The filter stands between the query and the caller's sink, so each part is stripped as
        // it passes and the whole result is never gathered here.
        PasswordFilter filtered(rows);
        db.query(sql, {}, filtered);
        readOnly.commit();
    });
}

qint64 ProviderExecute(db::Connection &db, int provider, const QString &sql)
{
    CheckProvider(provider);
    CheckSql(db, sql, StatementKind::Write);
    return Guarded(StatementKind::Write, [&] { return db.execute(sql); });
}

remote::ApplyResult ProviderApply(db::Connection &db, db::Connection &plain, int provider,
                                  const remote::ApplyRequest &request)
{
    // There is no CheckSql here because the request holds a table, a key column and values;
    // ApplyColumns, ApplyKey and Assign check the names.
    CheckProvider(provider);
    return Guarded(StatementKind::Write, [&] { return ApplyChanges(db, plain, request); });
}

} // namespace kalvo::server
