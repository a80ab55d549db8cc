/*
 * Rebuilds scratch tables from their description in the health database. For each requested name
 * the catalogue rows become a table definition, which then replaces the scratch table of that
 * name. Names are checked before they enter a statement, because table and column names cannot be
 * bound as parameters the way the catalogue query binds its value.
 */
#include "client/print/local_tables.h"

#include "client/print/print_layout.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The layout and settings tables, and the tables the client makes and drops for its work.
const QStringList kReservedTables{u"systemset"_s,   u"writeset"_s,  u"readset"_s,    u"printset"_s,
                                  u"databaseset"_s, u"printtemp"_s, u"printtemp1"_s, u"readtemp"_s,
                                  u"temptable"_s,   u"spxscx"_s,    u"listtemp"_s,   u"uptemp"_s,
                                  u"downtemp"_s,    u"tailtemp"_s,  u"settemp"_s,    u"settemp1"_s};

bool PlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return plain.match(name).hasMatch();
}

// The column a catalogue type makes; false for a type it does not know.
bool ColumnOf(const db::Row &field, db::ColumnDef &column)
{
    const QString type = field.text(u"ftype");
    column.name = field.text(u"efname");
    if (type == u"字符型"_s)
        column.type = db::ColumnType::Text;
    else if (type == u"整型"_s || type == u"逻辑型"_s)
        column.type = db::ColumnType::Integer;
    else if (type == u"实型"_s)
        column.type = db::ColumnType::Float;
    else if (type == u"自动加一型"_s)
        column.autoKey = true;
    else
        return false;
    return true;
}

// Ignores case, so `PrintSet` is passed over just like `printset`.
bool Reserved(const QString &table)
{
    return std::any_of(kReservedTables.begin(), kReservedTables.end(),
                       [&](const QString &reserved) { return SameText(reserved, table); });
}

void RequirePlain(const QString &name)
{
    // A name such as `a b` or `1x` throws here, before it becomes part of a statement.
    if (!PlainIdentifier(name))
        throw db::DbError(db::ErrorKind::Statement, u"%1 不能用作表名或字段名"_s.arg(name));
}

db::TableDef TableFromCatalogue(db::Connection &health, const QString &name)
{
    RequirePlain(name);
    db::TableDef table{name, {}};
    for (const db::Row &field :
         health.query(u"SELECT efname, ftype FROM databaseset WHERE etname = ? ORDER BY id"_s, {name})) {
        db::ColumnDef column;
        // A field of unknown type is dropped before its name is checked, so an odd name on such a
        // row does not stop the run.
        if (!ColumnOf(field, column))
            continue;
        RequirePlain(column.name);
        table.columns << column;
    }
    return table;
}

} // namespace

void CreateLocalTables(db::Connection &health, db::Connection &scratch, const QStringList &tables)
{
    for (const QString &name : tables) {
        if (Reserved(name))
            continue;
        // The definition is read before the drop, so a rejected name throws while the old table
        // still stands.
        const db::TableDef table = TableFromCatalogue(health, name);
        // Each table has its own transaction, which keeps tables from earlier rounds when a later
        // one throws.
        db::Transaction transaction(scratch);
        scratch.executeDirect(u"DROP TABLE IF EXISTS %1"_s.arg(name));
        scratch.executeDirect(db::CreateTableStatement(table, scratch.engine()));
        transaction.commit();
        scratch.forgetSchema();
    }
}

} // namespace kalvo::client
