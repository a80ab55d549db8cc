#include "client/core/readtemp.h"

#include "client/core/detail_kinds.h"
#include "client/core/memory_table.h"
#include "client/core/scratch_rows.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

constexpr int kPlainText = 20;

QList<db::ColumnDef> ColumnsOf(const QString &items)
{
    QList<db::ColumnDef> columns;
    for (const QString &item : items.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        const QString &type = parts[1];
        if (type == u"i")
            columns.append({parts[0], db::ColumnType::Integer});
        else if (type == u"f")
            columns.append({parts[0], db::ColumnType::Float});
        else
            columns.append({parts[0], db::ColumnType::Text, type.size() > 1 ? type.mid(1).toInt() : kPlainText});
    }
    return columns;
}

} // namespace

db::TableDef ScratchTable(const QString &name, const QString &columns)
{
    return {name, ColumnsOf(columns)};
}

std::optional<db::TableDef> ReadTempLayout(const QString &detailKind, const QStringList &months)
{
    const DetailKind &kind = DetailKindNamed(detailKind);
    if (kind.readTemp.isEmpty())
        return std::nullopt;
    db::TableDef table = ScratchTable(kReadTemp, kind.readTemp);
    if (kind.monthColumns)
        for (const QString &month : months)
            table.columns.append({u't' + month, db::ColumnType::Float});
    return table;
}

void FillReadTemp(db::Connection &scratch, const db::TableDef &layout, const QList<QVariantList> &rows)
{
    // Column names quoted, so that any name (a store's) is taken as a name.
    db::TableDef quoted = layout;
    for (db::ColumnDef &column : quoted.columns)
        column.name = db::QuoteIdentifier(column.name);
    db::Transaction transaction(scratch);
    scratch.executeDirect(u"DROP TABLE IF EXISTS %1"_s.arg(layout.name));
    scratch.executeDirect(db::CreateTableStatement(quoted, scratch.engine()));
    {
        ScratchRowWriter writer(scratch, layout);
        for (const QVariantList &row : rows)
            writer.write(row);
    }
    transaction.commit();
    scratch.forgetSchema();
}

void ServeReadTemp(db::Connection &scratch, const db::TableDef &layout, const QList<QVariantList> &rows)
{
    RowsByColumn kept(layout);
    for (const QVariantList &row : rows)
        kept.append(row);
    ServeReadTemp(scratch, std::move(kept));
}

void ServeReadTemp(db::Connection &scratch, RowsByColumn rows)
{
    if (rows.keptAsTheyAre())
        MakeMemoryTable(scratch, std::move(rows));
    else
        FillReadTemp(scratch, rows.layout(), rows.lists());
}

void DropReadTemp(db::Connection &scratch)
{
    scratch.executeDirect(u"DROP TABLE IF EXISTS %1"_s.arg(kReadTemp));
    scratch.forgetSchema();
}

void WriteConditionContents(db::Connection &health, const QString &detailKind,
                            const QList<QPair<QString, QString>> &contents, OtherConditions others)
{
    const QString update = u"UPDATE readset SET content = ? WHERE rname = ? AND setname = '查询条件' "
                           u"AND ifr = 'true'"_s;
    db::Transaction transaction(health);
    if (others == OtherConditions::Cleared)
        health.execute(update, {QString(), detailKind});
    for (const auto &[caption, content] : contents)
        health.execute(update + u" AND cfname = ?"_s, {content, detailKind, caption});
    transaction.commit();
}

} // namespace kalvo::client
