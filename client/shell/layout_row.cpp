#include "client/shell/layout_row.h"

#include "platform/db/connection.h"
#include "platform/db/row_set.h"

#include <QStringList>

namespace kalvo::client {
namespace {

QString TripleItem(const QString &efname, int item)
{
    const QStringList items = efname.split(u',');
    return item < items.size() ? items[item].trimmed() : QString();
}

} // namespace

LayoutRow LayoutRow::FromRow(const db::Row &row)
{
    LayoutRow layout;
    layout.ord = int(row.integer(u"ord"));
    layout.etname = row.text(u"etname");
    layout.efname = row.text(u"efname");
    layout.cfname = row.text(u"cfname");
    layout.wkind = row.text(u"wkind");
    layout.wobject = row.text(u"wobject");
    layout.xzname = row.text(u"xzname");
    layout.xzparam = row.text(u"xzparam");
    layout.slist = row.text(u"slist");
    layout.def = row.text(u"def");
    layout.site = row.text(u"site");
    layout.lft = int(row.integer(u"lft"));
    layout.tp = int(row.integer(u"tp"));
    layout.width = int(row.integer(u"width"));
    layout.height = int(row.integer(u"height"));
    layout.readonly = row.flag(u"readonly");
    layout.beg = row.flag(u"beg");
    layout.require = row.flag(u"require");
    layout.ifkey = row.flag(u"ifkey");
    layout.ifonly = row.flag(u"ifonly");
    return layout;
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
    health.execute(QStringLiteral("UPDATE writeset SET xzparam = ? WHERE wname = ? AND setname = '主表字段' AND ord = ?"),
                   {filter, entryName, ord});
}

} // namespace kalvo::client
