/*
 * Turns a page description and a chosen name into SQL on that page's table. LayoutKey supplies the
 * WHERE text with its bound values, and the checks, deletes and copies here share that pair, so
 * they agree on which rows belong to a key. Seeding a new layout takes two steps: SeedTable picks
 * the catalogue table, then SeedRows copies its fields. Table and column names are spliced into
 * the text because a placeholder can bind only a value.
 */
#include "client/print/layout_table_edits.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kCatalogueTable = u"databaseset"_s;

// The catalogue table of a list's "表格" rows, by the list's print name.
QString PrintedTable(const QString &printName)
{
    static const QHash<QString, QString> tables{
        {u"零售客户打印"_s, u"customer"_s}, {u"批发客户打印"_s, u"customer"_s}, {u"供货商打印"_s, u"customer"_s},
        {u"商品打印"_s, u"goods"_s},        {u"银行帐户打印"_s, u"subject"_s},  {u"费用类型打印"_s, u"subject"_s},
        {u"其它收入打印"_s, u"subject"_s},  {u"固定资产打印"_s, u"subject"_s},  {u"会计科目打印"_s, u"subject"_s},
        {u"分店仓库打印"_s, u"store"_s},    {u"员工打印"_s, u"employee"_s}};
    // A print name outside the list falls back to "truth", so the answer is never empty.
    return tables.value(printName, u"truth"_s);
}

// The `etname` of the rows of `name` with set name `setname`; empty unless exactly one.
QString SoleTable(db::Connection &health, const LayoutKey &key, const QString &setname)
{
    // With no such row or with several there is no single table to seed from, so both cases answer
    // empty.
    const db::RowSet rows =
        health.query(u"SELECT etname FROM %1 WHERE %2 = ? AND setname = ?"_s.arg(key.page.table, key.page.nameColumn),
                     {key.name, setname});
    return rows.size() == 1 ? rows.first().text(0) : QString();
}

} // namespace

// Must make the same test as values(), in the same order, because each ? here takes one value
// there. An empty setname drops the second test, so the key then covers every set of the name.
QString LayoutKey::condition() const
{
    QString sql = page.nameColumn + u" = ?"_s;
    if (page.hasSetName && !setname.isEmpty())
        sql += u" AND setname = ?"_s;
    return sql;
}

QVariantList LayoutKey::values() const
{
    QVariantList values{name};
    if (page.hasSetName && !setname.isEmpty())
        values << setname;
    return values;
}

QStringList DistinctValues(db::Connection &health, const QString &table, const QString &column)
{
    QStringList values;
    // Grouping removes duplicates and min(id) keeps first appearance: ids 1 "B", 2 "A", 3 "B" give
    // "B", "A". NULLs are left out.
    for (const db::Row &row :
         health.query(u"SELECT %2 FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 ORDER BY min(id)"_s.arg(table, column)))
        values << row.text(0);
    return values;
}

bool HasRows(db::Connection &health, const LayoutKey &key)
{
    return !health.query(u"SELECT 1 FROM %1 WHERE %2 LIMIT 1"_s.arg(key.page.table, key.condition()), key.values())
                .isEmpty();
}

QString SeedTable(db::Connection &health, const LayoutKey &key)
{
    if (key.page.table == u"writeset"_s && key.setname == u"主表字段"_s)
        return SoleTable(health, key, u"主表名"_s);
    if (key.page.table == u"writeset"_s && key.setname == u"细表字段"_s)
        return SoleTable(health, key, u"细表名"_s);
    if (key.page.table == u"readset"_s && (key.setname == u"查询结果"_s || key.setname == u"查询条件"_s))
        return SoleTable(health, key, u"查询表名"_s);
    if (key.page.table == u"printset"_s && key.setname == u"表格"_s)
        return PrintedTable(key.name);
    return {};
}

int SeedRows(db::Connection &health, const LayoutKey &key, const QString &table)
{
    const db::RowSet fields =
        health.query(u"SELECT efname, cfname FROM %1 WHERE etname = ? ORDER BY id"_s.arg(kCatalogueTable), {table});
    const QString insert = u"INSERT INTO %1 (%2, setname, efname, cfname, ord) VALUES (?, ?, ?, ?, ?)"_s.arg(
        key.page.table, key.page.nameColumn);
    int ord = 0;
    // Three catalogue fields get ord 1, 2 and 3, and the answer is 3; a table without fields adds
    // nothing and answers 0.
    for (const db::Row &field : fields)
        health.execute(insert, {key.name, key.setname, field.value(0), field.value(1), ++ord});
    return ord;
}

void ClearRows(db::Connection &health, const LayoutKey &key)
{
    health.execute(u"DELETE FROM %1 WHERE %2"_s.arg(key.page.table, key.condition()), key.values());
}

LayoutCopy CopyRows(db::Connection &health, const LayoutKey &key)
{
    const db::RowSet rows =
        health.query(u"SELECT * FROM %1 WHERE %2 ORDER BY id"_s.arg(key.page.table, key.condition()), key.values());
    LayoutCopy copy;
    for (qsizetype i = 1; i < rows.columnCount(); ++i)
        copy.columns << rows.columns()[i].name;
    // mid(1) drops the same first column that the loop above skips, so each value stays under its
    // column name.
    for (qsizetype r = 0; r < rows.size(); ++r)
        copy.rows << rows.values(r).mid(1);
    return copy;
}

void PasteRows(db::Connection &health, const LayoutKey &key, const LayoutCopy &copy)
{
    const qsizetype nameAt = copy.columns.indexOf(key.page.nameColumn);
    const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        key.page.table, copy.columns.join(u", "_s), QStringList(copy.columns.size(), u"?"_s).join(u", "_s));
    // Deleting and inserting share one transaction, so a failed insert also brings back the rows
    // that ClearRows removed.
    db::Transaction transaction(health);
    ClearRows(health, key);
    // Each row is taken by value, so the held copy keeps its old name and can be pasted again.
    // Only the name is replaced; the other columns, setname included, go in as copied.
    for (QVariantList values : copy.rows) {
        values[nameAt] = key.name;
        health.execute(insert, values);
    }
    transaction.commit();
}

} // namespace kalvo::client
