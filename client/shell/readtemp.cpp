/*
 * Chooses the columns of the scratch table for a kind of detail query, fills that table with rows,
 * and drops it again. Short column strings become table definitions, which then reach one of two
 * ways of serving: handing the kept rows to MakeRowsTable, or creating a real table and writing
 * each row. Separately, it stores the contents of query conditions in readset.
 */
#include "client/shell/readtemp.h"

#include "client/shell/rows_table.h"
#include "client/shell/scratch_rows.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Width of a text column whose type is a bare "t".
constexpr int kPlainText = 20;

// Each item is a name, a colon and a type: "id:i storename:t50 rq:t" gives an integer, a text of
// 50 and a text of 20. Other type letters also become text, and an item without a colon must not
// occur, since the second part is read unchecked.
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

// Kinds that show the same columns share one layout.
struct Layout {
    QStringList kinds;
    QString columns;
};

const QList<Layout> &Layouts()
{
    static const QList<Layout> layouts{
        {{u"商品分布查询"_s}, u"id:i storename:t50 kcnumber:f cbjj:f kcmoney:f"_s},
        {{u"库存明细查询"_s, u"进销存变动表明细查询"_s},
         u"id:i rq:t djtype:t50 number:t50 description:t50 storename:t rknumber:f rkmoney:f cknumber:f ckmoney:f "
         u"kcnumber:f kcmoney:f"_s},
        {{u"应收明细查询"_s, u"应付明细查询"_s},
         u"id:i rq:t djtype:t50 number:t50 description:t50 zjmoney:f jsmoney:f ljmoney:f"_s},
        {{u"现金银行明细查询"_s, u"经营情况明细查询"_s, u"费用支出明细查询"_s, u"其它收入明细查询"_s,
          u"固定资产明细查询"_s, u"资产负债表(树形表)明细查询"_s},
         u"id:i rq:t djtype:t50 number:t50 subjectname:t70 description:t50 zjmoney:f jsmoney:f ljmoney:f"_s},
        {{u"现金银行每月比较查询"_s, u"经营情况每月比较查询"_s, u"费用支出每月比较查询"_s, u"其它收入每月比较查询"_s,
          u"固定资产每月比较查询"_s, u"资产负债表(树形表)每月比较查询"_s, u"资产负债表(平衡表)每月比较查询"_s},
         u"id:i yf:t bymoney:f ljmoney:f"_s},
        {{u"商品销售每月比较查询"_s},
         u"id:i yf:t qsdate:t zzdate:t byxsnumber:f ljxsnumber:f byxsmoney:f ljxsmoney:f"_s},
        {{u"商品销售单品分析查询"_s}, u"id:i fxxm:t50 qnhj:f"_s},
        {{u"应收对帐查询"_s, u"应付对帐查询"_s},
         u"id:i rq:t djtype:t50 djnumber:t50 description:t50 goodsnumber:t50 goodsname:t70 number:t50 price:t50 "
         u"je:t50 zjmoney:f jsmoney:f ljmoney:f"_s},
    };
    return layouts;
}

} // namespace

db::TableDef ScratchTable(const QString &name, const QString &columns)
{
    return {name, ColumnsOf(columns)};
}

// Gives nullopt for a kind that no layout lists. The single-goods analysis also gets one float
// column per month, appended in the order given, so "3" becomes "t3" and the row values must
// follow that order.
std::optional<db::TableDef> ReadTempLayout(const QString &detailKind, const QStringList &months)
{
    for (const Layout &layout : Layouts()) {
        if (!layout.kinds.contains(detailKind))
            continue;
        db::TableDef table = ScratchTable(kReadTemp, layout.columns);
        if (detailKind == u"商品销售单品分析查询")
            for (const QString &month : months)
                table.columns.append({u't' + month, db::ColumnType::Float});
        return table;
    }
    return std::nullopt;
}

void FillReadTemp(db::Connection &scratch, const db::TableDef &layout, const QList<QVariantList> &rows)
{
    // Column names quoted, so that any name (a store's) is taken as a name.
    db::TableDef quoted = layout;
    // Only the copy used for creating the table carries quoted names; the row writer gets the
    // original layout.
    for (db::ColumnDef &column : quoted.columns)
        column.name = db::QuoteIdentifier(column.name);
    // Dropping, creating and filling share one transaction, committed after the last row.
    db::Transaction transaction(scratch);
    scratch.executeDirect(u"DROP TABLE IF EXISTS %1"_s.arg(layout.name));
    scratch.executeDirect(db::CreateTableStatement(quoted, scratch.engine()));
    {
        // The block ends the writer's life before the commit.
        ScratchRowWriter writer(scratch, layout);
        for (const QVariantList &row : rows)
            writer.write(row);
    }
    transaction.commit();
    // The same table name may now stand for other columns, so what the connection remembered of
    // the schema is discarded.
    scratch.forgetSchema();
}

void ServeReadTemp(db::Connection &scratch, const db::TableDef &layout, const QList<QVariantList> &rows)
{
    TableRows kept(layout);
    for (const QVariantList &row : rows)
        kept.append(row);
    ServeReadTemp(scratch, std::move(kept));
}

void ServeReadTemp(db::Connection &scratch, TableRows rows)
{
    // The rows are moved only on the first path; the second still reads both their layout and
    // their lists.
    if (rows.keptAsTheyAre())
        MakeRowsTable(scratch, std::move(rows));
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
    // Clearing blanks the contents of the kind's conditions, so it must run before the new ones
    // are written; otherwise it would wipe them.
    if (others == OtherConditions::Cleared)
        health.execute(update, {QString(), detailKind});
    for (const auto &[caption, content] : contents)
        health.execute(update + u" AND cfname = ?"_s, {content, detailKind, caption});
    transaction.commit();
}

} // namespace kalvo::client
