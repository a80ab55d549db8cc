#pragma once
// The table definitions of data/schema/*.schema: one list of columns per
// table, from which the tables of both engines, the client's local copies and
// the field catalogue are all made, so their column order always agrees.

#include "platform/db/column.h"
#include "platform/db/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::db {

class Connection;

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;          // text(N); 0 = unbounded
    bool key = false;      // the primary key
    bool autoKey = false;  // a key the database assigns
    bool required = false; // refuses NULL
    bool quantity = false; // a float held to the quantity's decimals (common/quantity.h)
    QString caption;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    const ColumnDef *column(QStringView name) const;
};

struct IndexDef {
    QString table;
    QStringList columns;
    bool unique = false;
};

struct SchemaDef {
    QList<TableDef> tables;
    QList<IndexDef> indexes;
    QStringList statements; // "sql" lines, run as they stand
    const TableDef *table(QStringView name) const;
};

// Parses the schema text; throws DbError (Statement) naming the bad line.
SchemaDef ParseSchema(const QString &text);
// The schema from a resource or file path (":/data/schema/accountset.schema").
SchemaDef LoadSchema(const QString &path);

const SchemaDef &AccountSetSchema();
const SchemaDef &SettingsSchema();
// Whether `column` of the account set's `table` holds a quantity.
bool IsQuantityColumn(QStringView table, QStringView column);

QString CreateTableStatement(const TableDef &table, Engine engine);
QStringList CreateStatements(const SchemaDef &schema, Engine engine);
// Creates every table and index of `schema` (inside the caller's transaction, if any).
void CreateSchema(Connection &connection, const SchemaDef &schema);
// The tables of `schema` that the database lacks, and columns missing from present tables.
QStringList MissingSchemaParts(Connection &connection, const SchemaDef &schema);

} // namespace kalvo::db
