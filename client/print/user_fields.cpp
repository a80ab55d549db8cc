/*
 * Copies fields from the `databaseset` catalogue into an entry layout in `writeset`, and looks up
 * the table an entry layout names. BringUserFieldsIntoLayout reads the catalogue and the present
 * layout rows first, then turns each missing field into a row with FieldRow and stores it with
 * Append. For a pick-list field of the header, AddValueListLayouts also writes to `writeset` and
 * `readset` under names built from the caption, which must agree with the chooser name FieldRow
 * puts into the field's row. Fields the layout already holds are passed over.
 */
#include "client/print/user_fields.h"

#include "client/print/print_layout.h"
#include "client/core/sql_text.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kMasterFields = u"主表字段"_s;
// Used both as the `wkind` that marks a pick-list field and as the ending of the list's name.
const QString kPicked = u"选择"_s;

// A `writeset` row as column names and values.
using WriteRow = QList<QPair<QString, QVariant>>;

// Table and column names become part of the statement, so they must be fixed names from the code;
// only the values are bound. Two pairs, wname and setname, give "INSERT INTO writeset (wname,
// setname) VALUES (?, ?)", with the values in the same order as the columns.
void Append(db::Connection &health, const QString &table, const WriteRow &row)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto &[column, value] : row) {
        columns << column;
        marks << u"?"_s;
        values << value;
    }
    health.execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s), marks.join(u", "_s)), values);
}

// Any catalogue kind other than the pick-list one becomes "手填". Picked fields get order 1000 and
// the others 100, so by `ord` the picked ones come last.
WriteRow FieldRow(const QString &entryName, const QString &setname, const db::Row &field, bool picked)
{
    const QString efname = field.text(u"efname");
    const QString caption = field.text(u"cfname");
    WriteRow row{{u"wname"_s, entryName},     {u"setname"_s, setname},     {u"ord"_s, picked ? 1000 : 100},
                 {u"efname"_s, efname},       {u"idstring"_s, efname},     {u"cfname"_s, caption},
                 {u"ifw"_s, u"false"_s},      {u"ifkey"_s, u"false"_s},    {u"site"_s, u"上"_s},
                 {u"bxwrite"_s, u"false"_s},  {u"width"_s, 120},           {u"wkind"_s, picked ? kPicked : u"手填"_s},
                 {u"wobject"_s, u"dbedit"_s}, {u"readonly"_s, u"false"_s}, {u"require"_s, u"false"_s},
                 {u"ifonly"_s, u"false"_s},   {u"beg"_s, u"false"_s}};
    // Only the header part gets the chooser columns. For the caption 颜色 the `xzname` is 颜色选择, the
    // very name under which AddValueListLayouts stores the list.
    if (picked && setname == kMasterFields) {
        // The caption enters the chooser's filter as a quoted literal.
        row << qMakePair(u"etname"_s, QVariant(u"pvalue"_s)) << qMakePair(u"xzname"_s, QVariant(caption + kPicked))
            << qMakePair(u"xzparam"_s, QVariant(u"mkey='数据字典' and pname="_s + SqlText(caption)));
    }
    return row;
}

// `sql` must hold exactly one placeholder, which takes `name`.
bool HasRows(db::Connection &health, const QString &sql, const QString &name)
{
    return !health.query(sql, {name}).isEmpty();
}

// The entry layout and the list definition of a pick-list field's values, unless there already.
void AddValueListLayouts(db::Connection &health, const QString &caption)
{
    // The caption 颜色 gives the entry layout 颜色录入 and the list 颜色选择, both over `pvalue` of
    // `systemparam`. Each is checked on its own, and a single row under the name is enough to
    // leave it as it is. Fields with the same caption therefore share one pair of layouts.
    const QString entry = caption + u"录入"_s;
    if (!HasRows(health, u"SELECT 1 FROM writeset WHERE wname = ?"_s, entry)) {
        Append(health, u"writeset"_s,
               {{u"wname"_s, entry}, {u"setname"_s, u"主表名"_s}, {u"etname"_s, u"systemparam"_s}});
        Append(health, u"writeset"_s,
               {{u"wname"_s, entry},
                {u"setname"_s, kMasterFields},
                {u"efname"_s, u"pvalue"_s},
                {u"idstring"_s, u"pvalue"_s},
                {u"cfname"_s, caption},
                {u"ifw"_s, u"true"_s},
                {u"ord"_s, 1},
                {u"width"_s, 300},
                {u"ifkey"_s, u"false"_s},
                {u"site"_s, u"上"_s},
                {u"bxwrite"_s, u"false"_s},
                {u"wkind"_s, u"手填"_s},
                {u"wobject"_s, u"dbedit"_s},
                {u"readonly"_s, u"false"_s},
                {u"require"_s, u"false"_s},
                {u"ifonly"_s, u"false"_s},
                {u"beg"_s, u"false"_s}});
    }
    const QString list = caption + kPicked;
    if (!HasRows(health, u"SELECT 1 FROM readset WHERE rname = ?"_s, list)) {
        Append(health, u"readset"_s,
               {{u"rname"_s, list}, {u"setname"_s, u"查询表名"_s}, {u"etname"_s, u"systemparam"_s}});
        // The id comes first in the result, at order 0 and without a caption; the value follows at
        // order 1 under the field's caption.
        Append(health, u"readset"_s,
               {{u"rname"_s, list},
                {u"setname"_s, u"查询结果"_s},
                {u"ord"_s, 0},
                {u"efname"_s, u"id"_s},
                {u"cfname"_s, QString()}});
        Append(health, u"readset"_s,
               {{u"rname"_s, list},
                {u"setname"_s, u"查询结果"_s},
                {u"ord"_s, 1},
                {u"efname"_s, u"pvalue"_s},
                {u"cfname"_s, caption},
                {u"width"_s, 300}});
    }
}

// Compares with column 0, so `layout` must come from a query that selects `efname` first.
bool InLayout(const db::RowSet &layout, const QString &efname)
{
    for (const db::Row &row : layout)
        if (SameText(row.text(0), efname))
            return true;
    return false;
}

} // namespace

// When several rows fit, the one with the lowest id decides.
QString EntryTableOf(db::Connection &health, const QString &entryName, const QString &tableRow)
{
    const db::RowSet rows = health.query(u"SELECT etname FROM writeset WHERE wname = ? AND setname = ? ORDER BY id"_s,
                                         {entryName, tableRow});
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

void BringUserFieldsIntoLayout(db::Connection &health, const QString &entryName, const QString &setname,
                               const QString &table)
{
    // Matches ABC anywhere in the name and in either case. The layout query below uses the same
    // condition, so a field found here is also found there if it has a row.
    const db::RowSet catalogue = health.query(
        u"SELECT efname, cfname, wkind FROM databaseset WHERE etname = ? AND upper(efname) LIKE '%ABC%' ORDER BY id"_s,
        {table});
    const db::RowSet layout =
        health.query(u"SELECT efname FROM writeset WHERE wname = ? AND setname = ? AND upper(efname) LIKE '%ABC%'"_s,
                     {entryName, setname});
    // The field rows and their value list layouts are committed together. A later run skips a
    // field that has its row, so a row stored without its layouts would not get them afterwards.
    db::Transaction transaction(health);
    for (const db::Row &field : catalogue) {
        if (InLayout(layout, field.text(u"efname")))
            continue;
        const bool picked = field.text(u"wkind") == kPicked;
        Append(health, u"writeset"_s, FieldRow(entryName, setname, field, picked));
        if (picked && setname == kMasterFields)
            AddValueListLayouts(health, field.text(u"cfname"));
    }
    transaction.commit();
}

} // namespace kalvo::client
