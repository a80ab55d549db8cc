/*
 * Turns a database row into a LayoutRow, splits the comma-separated triple its `efname` may carry,
 * and writes a chooser's filter back to `writeset`. Reading is driven by kFields, which pairs a
 * column name with a member; the three field accessors share TripleItem and ask hasTriple() which
 * form `efname` has.
 */
#include "client/shell/layout_row.h"

#include "platform/db/connection.h"
#include "platform/db/row_fields.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Items count from 0 and lose surrounding blanks; one past the end is empty. For "name, code",
// item 1 gives "code" and item 2 an empty text.
QString TripleItem(const QString &efname, int item)
{
    const QStringList items = efname.split(u',');
    return item < items.size() ? items[item].trimmed() : QString();
}

// clang-format off
constexpr db::Field<LayoutRow> kFields[] = {
    {u"ord", &LayoutRow::ord},
    {u"etname", &LayoutRow::etname},
    {u"efname", &LayoutRow::efname},
    {u"cfname", &LayoutRow::cfname},
    {u"wkind", &LayoutRow::wkind},
    {u"wobject", &LayoutRow::wobject},
    {u"xzname", &LayoutRow::xzname},
    {u"xzparam", &LayoutRow::xzparam},
    {u"slist", &LayoutRow::slist},
    {u"def", &LayoutRow::def},
    {u"site", &LayoutRow::site},
    {u"lft", &LayoutRow::lft},
    {u"tp", &LayoutRow::tp},
    {u"width", &LayoutRow::width},
    {u"height", &LayoutRow::height},
    {u"readonly", &LayoutRow::readonly},
    {u"beg", &LayoutRow::beg},
    {u"require", &LayoutRow::require},
    {u"ifkey", &LayoutRow::ifkey},
    {u"ifonly", &LayoutRow::ifonly},
};
// clang-format on

} // namespace

LayoutRow LayoutRow::FromRow(const db::Row &row)
{
    // A member without an entry in kFields keeps its default from the struct.
    return db::ReadFields<LayoutRow>(row, kFields);
}

QString LayoutRow::displayField() const
{
    return hasTriple() ? TripleItem(efname, 0) : efname;
}

QString LayoutRow::keyField() const
{
    return hasTriple() ? TripleItem(efname, 1) : efname;
}

QString LayoutRow::idField() const
{
    return hasTriple() ? TripleItem(efname, 2) : QString();
}

void WriteChooserFilter(db::Connection &health, const QString &entryName, int ord, const QString &filter)
{
    // Only an existing row is changed; when none matches, nothing is written. The condition on
    // setname leaves a "细表字段" row with the same ord untouched.
    health.execute(u"UPDATE writeset SET xzparam = ? WHERE wname = ? AND setname = '主表字段' AND ord = ?"_s,
                   {filter, entryName, ord});
}

} // namespace kalvo::client
