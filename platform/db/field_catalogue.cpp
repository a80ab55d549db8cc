/*
 * Flattens a schema into a table of text rows, one for each column of each table, in the schema's
 * order.
 */
#include "platform/db/field_catalogue.h"

#include "platform/db/schema.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

// Stands in for a text column whose definition gives size 0.
constexpr int kDefaultTextSize = 50;

QString CatalogueType(const ColumnDef &column)
{
    switch (column.type) {
    case ColumnType::Integer: return u"整型"_s;
    case ColumnType::Float: return u"实型"_s;
    // Dates and blobs are listed as character columns too, so they also get a size below.
    default: return u"字符型"_s;
    }
}

} // namespace

TsvRows FieldCatalogueRows(const SchemaDef &schema)
{
    TsvRows rows;
    rows.columns = QStringList{u"etname"_s, u"efname"_s, u"cfname"_s, u"ftype"_s, u"fsize"_s, u"wkind"_s, u"ifkey"_s};
    for (const TableDef &table : schema.tables) {
        for (const ColumnDef &column : table.columns) {
            const bool text = CatalogueType(column) == u"字符型"_s;
            rows.rows << QStringList{table.name,
                                     column.name,
                                     column.caption,
                                     CatalogueType(column),
                                     text ? QString::number(column.size ? column.size : kDefaultTextSize) : QString(),
                                     u"手填"_s,
                                     column.key ? u"true"_s : u"false"_s};
        }
    }
    return rows;
}

} // namespace kalvo::db
