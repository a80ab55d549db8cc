/*
 * Runs a result through a scratch table so that SQL can order or sum it. Both uses take the same
 * path: the rows are gathered in column order, WriteTable replaces the table and fills it, and
 * ReadAndDrop fetches the answer and removes the table. The table names are fixed, so two copies
 * of the same use cannot stand side by side on one connection.
 */
#include "client/query/local_copy.h"

#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/core/client_dataset.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/prompter.h"

#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

QString QuotedName(const QString &name)
{
    // A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier.
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString SqlType(db::ColumnType type)
{
    switch (type) {
    case db::ColumnType::Integer: return u"integer"_s;
    case db::ColumnType::Float: return u"double precision"_s;
    case db::ColumnType::Blob: return u"blob"_s;
    default: return u"text"_s;
    }
}

void DropTable(db::Connection &scratch, const QString &table)
{
    scratch.executeDirect(u"drop table if exists "_s + QuotedName(table));
    scratch.forgetSchema();
}

// Makes `table` anew with `columns` and writes `rows` into it.
void WriteTable(db::Connection &scratch, const QString &table, const QList<db::Column> &columns,
                const QList<QVariantList> &rows)
{
    // Clears what a run that failed before its drop may have left, since the create below fails on
    // an existing table.
    DropTable(scratch, table);
    QStringList definitions;
    QStringList names;
    for (const db::Column &column : columns) {
        definitions << QuotedName(column.name) + u' ' + SqlType(column.type);
        names << QuotedName(column.name);
    }
    scratch.executeDirect(u"create table "_s + QuotedName(table) + u" ("_s + definitions.join(u',') + u')');
    // One placeholder per column: three columns give `values (?,?,?)`, so each row must hold its
    // values in the order of `columns`.
    const QString insert = u"insert into "_s + QuotedName(table) + u" ("_s + names.join(u',') + u") values ("_s +
                           QStringList(names.size(), u"?"_s).join(u',') + u')';
    db::Transaction transaction(scratch);
    for (const QVariantList &values : rows)
        scratch.execute(insert, values);
    transaction.commit();
}

// Reads `table` with `select` and drops it, also when the select fails.
db::RowSet ReadAndDrop(db::Connection &scratch, const QString &table, const QString &select)
{
    try {
        db::RowSet rows = scratch.query(select);
        DropTable(scratch, table);
        return rows;
    } catch (const db::DbError &) {
        // Drops before rethrowing, so the caller still gets the same error with its kind.
        DropTable(scratch, table);
        throw;
    }
}

} // namespace

bool IsSortedLocally(const QString &kind)
{
    return QueryKindNamed(kind).sortedLocally();
}

std::optional<db::RowSet> SortedLocally(db::Connection &scratch, const db::RowSet &result, const QString &ordering)
{
    QList<QVariantList> rows;
    rows.reserve(result.size());
    for (qsizetype i = 0; i < result.size(); ++i)
        rows << result.values(i);
    WriteTable(scratch, u"spxscx"_s, result.columns(), rows);
    try {
        return ReadAndDrop(scratch, u"spxscx"_s, u"select * from spxscx "_s + ordering);
    } catch (const db::DbError &e) {
        // The copy holds exactly the result's columns, so a statement the
        // copy refuses is an ordering on a column that is not there.
        if (e.kind() != db::ErrorKind::Statement)
            throw;
        return std::nullopt;
    }
}

bool KeepSortedLocally(QueryContext &context, QueryView &view, ClientDataSet &result, const QString &ordering)
{
    std::optional<db::RowSet> &sorted = view.state().LocalRows;
    // `sorted` refers to the state's own LocalRows, so a refused ordering also clears the rows
    // kept there before, while `result` keeps its order.
    sorted = SortedLocally(context.scratch(), result.rows(), ordering);
    if (!sorted) {
        ui::ShowMessage(kSortColumnMissing);
        return false;
    }
    sorted->squeeze(); // before the data set shares it: squeezed later, it would be copied
    result.reorder(*sorted);
    return true;
}

db::RowSet MonthlySales(db::Connection &scratch, const db::RowSet &result)
{
    const QStringList sums = {u"xsnumber"_s, u"xsje"_s, u"xscb"_s, u"xsml"_s};
    QList<db::Column> columns = {{u"yf"_s, db::ColumnType::Text}};
    for (const QString &sum : sums)
        columns << db::Column{sum, db::ColumnType::Float};
    QList<QVariantList> rows;
    rows.reserve(result.size());
    for (const db::Row &row : result) {
        // Cuts the day off: "2024-03-15" becomes "2024-03", and the text order of such months is
        // also their time order.
        QVariantList values = {row.text(u"rq").left(7)};
        for (const QString &sum : sums)
            values << row.number(sum);
        rows << values;
    }
    WriteTable(scratch, u"readtemp"_s, columns, rows);
    // Among the sums only `xsje` and `xsml` get an alias; the names of the other two are left to
    // the database.
    return ReadAndDrop(scratch, u"readtemp"_s,
                       u"select yf,yf,sum(xsnumber),sum(xsje) as xsje,sum(xscb),sum(xsml) as xsml from readtemp "
                       u"group by yf order by yf"_s);
}

} // namespace kalvo::client
