/*
 * Reads and updates query definitions in the `readset` table. The list readers share RowsInOrder,
 * which converts rows through the name and member pairs of kFields, and differ in the ordering
 * they ask for and in dropping rows whose `ifr` is false. The store functions write straight to
 * the table, and nothing is cached here, so each read queries it again.
 */
#include "client/query/readset_rows.h"

#include "platform/db/connection.h"
#include "platform/db/row_fields.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// clang-format off
constexpr db::Field<ReadsetRow> kFields[] = {
    {u"id", &ReadsetRow::id},
    {u"rname", &ReadsetRow::rname},
    {u"setname", &ReadsetRow::setname},
    {u"etname", &ReadsetRow::etname},
    {u"efname", &ReadsetRow::efname},
    {u"cfname", &ReadsetRow::cfname},
    {u"ord", &ReadsetRow::ord},
    {u"ifr", &ReadsetRow::ifr},
    {u"require", &ReadsetRow::require},
    {u"wobject", &ReadsetRow::wobject},
    {u"xzname", &ReadsetRow::xzname},
    {u"xzparam", &ReadsetRow::xzparam},
    {u"ftype", &ReadsetRow::ftype},
    {u"def", &ReadsetRow::def},
    {u"content", &ReadsetRow::content},
    {u"qstring", &ReadsetRow::qstring},
    {u"lft", &ReadsetRow::lft},
    {u"tp", &ReadsetRow::tp},
    {u"width", &ReadsetRow::width},
};
// clang-format on

QList<ReadsetRow> RowsInOrder(db::Connection &health, const QString &rname, const QString &setname,
                              const QString &order)
{
    QList<ReadsetRow> rows;
    // `order` is joined into the statement because a placeholder binds a value, not a column list;
    // the callers pass only the fixed texts "ord, id" and "id".
    for (const db::Row &row :
         health.query(u"SELECT * FROM readset WHERE rname = ? AND setname = ? ORDER BY "_s + order, {rname, setname}))
        rows << ReadsetRow::FromRow(row);
    return rows;
}

} // namespace

ReadsetRow ReadsetRow::FromRow(const db::Row &row)
{
    return db::ReadFields<ReadsetRow>(row, kFields);
}

QList<ReadsetRow> ReadReadsetRows(db::Connection &health, const QString &rname, const QString &setname)
{
    return RowsInOrder(health, rname, setname, u"ord, id"_s);
}

QList<ReadsetRow> ShownReadsetRows(db::Connection &health, const QString &rname, const QString &setname)
{
    QList<ReadsetRow> rows = ReadReadsetRows(health, rname, setname);
    // removeIf keeps the relative order of the remaining rows, so the result still runs by `ord`,
    // then id.
    rows.removeIf([](const ReadsetRow &row) { return !row.ifr; });
    return rows;
}

QList<ReadsetRow> StoredReadsetRows(db::Connection &health, const QString &rname, const QString &setname,
                                    bool shownOnly)
{
    // Ordered by id alone: a row with id 1 and ord 5 comes before one with id 2 and ord 3, while
    // ReadReadsetRows gives them the other way round.
    QList<ReadsetRow> rows = RowsInOrder(health, rname, setname, u"id"_s);
    if (shownOnly)
        rows.removeIf([](const ReadsetRow &row) { return !row.ifr; });
    return rows;
}

QString FirstQueryText(db::Connection &health, const QString &rname, const QString &setname)
{
    const db::RowSet rows = health.query(
        u"SELECT qstring FROM readset WHERE rname = ? AND setname = ? ORDER BY id LIMIT 1"_s, {rname, setname});
    // An empty result can also mean that the first row has an empty `qstring`; later rows are not
    // consulted.
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

void StoreSortClause(db::Connection &health, const QString &rname, const QString &clause, bool existingRowOnly)
{
    // Picks the lowest id, the same row FirstQueryText reads for kSortRows, so the clause written
    // is the one read back even when several such rows exist.
    const db::RowSet rows = health.query(
        u"SELECT id FROM readset WHERE rname = ? AND setname = ? ORDER BY id LIMIT 1"_s, {rname, kSortRows});
    if (!rows.isEmpty())
        health.execute(u"UPDATE readset SET qstring = ? WHERE id = ?"_s, {clause, rows.first().integer(0)});
    else if (!existingRowOnly)
        health.execute(u"INSERT INTO readset (rname, setname, qstring) VALUES (?, ?, ?)"_s, {rname, kSortRows, clause});
}

void StoreConditionValue(db::Connection &health, qint64 rowId, const QString &content, const QString &etname)
{
    // Both columns are overwritten together, even with empty texts; an id that matches no row
    // changes nothing.
    health.execute(u"UPDATE readset SET content = ?, etname = ? WHERE id = ?"_s, {content, etname, rowId});
}

} // namespace kalvo::client
