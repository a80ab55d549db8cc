#include "client/query/reports/stock_movement_rows.h"

#include "client/shell/class_tree.h"
#include "client/shell/readtemp.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

bool StockClassGroup::contains(const QString &goodsClass) const
{
    return goodsClass == path || (subclasses && goodsClass.startsWith(path + u'/'));
}

QList<StockClassGroup> StockClassGroups(const ClassTree &tree, qsizetype currentClass)
{
    QList<StockClassGroup> groups;
    for (const qsizetype child : ChildClasses(tree.nodes, currentClass))
        groups.append({tree.nodes[child].name, ClassPath(tree.nodes, child)});
    if (currentClass >= 0) {
        const QString path = ClassPath(tree.nodes, currentClass);
        groups.append({path, path, false});
    }
    return groups;
}

db::TableDef StockReadTempLayout(const QString &leading, const QList<ReadsetRow> &resultRows)
{
    const db::TableDef leadingColumns = ScratchTable(kReadTemp, leading);
    db::TableDef layout = leadingColumns;
    for (const ReadsetRow &row : resultRows)
        if (!leadingColumns.column(row.efname))
            layout.columns.append({row.efname, db::ColumnType::Float});
    return layout;
}

StockRowLayout::StockRowLayout(const db::TableDef &layout, qsizetype leadingColumns) : layout_(layout)
{
    for (qsizetype i = leadingColumns; i < layout.columns.size(); ++i)
        figureColumns_.insert(layout.columns[i].name, i);
}

QVariantList StockRowLayout::row(const QVariantList &leading, const QHash<QString, double> &figures) const
{
    QVariantList values = leading;
    values.resize(layout_.columns.size());
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        if (const qsizetype column = figureColumns_.value(it.key(), -1); column >= 0)
            values[column] = it.value();
        else if (!layout_.column(it.key()))
            throw db::DbError(db::ErrorKind::Statement, u"Field '%1' not found"_s.arg(it.key()));
    }
    return values;
}

QVariantList StockReadTempRow(const db::TableDef &layout, const QVariantList &leading,
                              const QHash<QString, double> &figures)
{
    return StockRowLayout(layout, leading.size()).row(leading, figures);
}

} // namespace kalvo::client
