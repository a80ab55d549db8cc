#include "platform/db/field_catalogue.h"

#include "platform/db/schema.h"

namespace kalvo::db {
namespace {

constexpr int kDefaultTextSize = 50;

QString CatalogueType(const ColumnDef &column)
{
    switch (column.type) {
    case ColumnType::Integer: return QStringLiteral("整型");
    case ColumnType::Float: return QStringLiteral("实型");
    default: return QStringLiteral("字符型");
    }
}

} // namespace

TsvRows FieldCatalogueRows(const SchemaDef &schema)
{
    TsvRows rows;
    rows.columns = QStringList{QStringLiteral("etname"), QStringLiteral("efname"), QStringLiteral("cfname"),
                               QStringLiteral("ftype"),  QStringLiteral("fsize"),  QStringLiteral("wkind"),
                               QStringLiteral("ifkey")};
    for (const TableDef &table : schema.tables) {
        for (const ColumnDef &column : table.columns) {
            const bool text = CatalogueType(column) == QStringLiteral("字符型");
            rows.rows << QStringList{table.name,
                                     column.name,
                                     column.caption,
                                     CatalogueType(column),
                                     text ? QString::number(column.size ? column.size : kDefaultTextSize) : QString(),
                                     QStringLiteral("手填"),
                                     column.key ? QStringLiteral("true") : QStringLiteral("false")};
        }
    }
    return rows;
}

} // namespace kalvo::db
