#include "client/print/print_layout.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kColumns = u"pname, setname, cfname, efname, content, ptype, ifp, ord, width, lft, tp, height, "
                         u"idstring, fontname, fontsize, fontstyle, pagesize, way"_s;

PrintRow RowFrom(const db::Row &row)
{
    PrintRow r;
    r.id = row.integer(u"id");
    r.pname = row.text(u"pname");
    r.setname = row.text(u"setname");
    r.cfname = row.text(u"cfname");
    r.efname = row.text(u"efname");
    r.content = row.text(u"content");
    r.ptype = row.text(u"ptype");
    r.ifp = row.text(u"ifp");
    r.ord = int(row.integer(u"ord"));
    r.width = row.number(u"width");
    r.lft = row.number(u"lft");
    r.tp = row.number(u"tp");
    r.height = row.number(u"height");
    r.idstring = row.text(u"idstring");
    r.fontname = row.text(u"fontname");
    r.fontsize = int(row.integer(u"fontsize"));
    r.fontstyle = row.text(u"fontstyle");
    r.pagesize = row.text(u"pagesize");
    r.way = row.text(u"way");
    return r;
}

QVariant TextValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariantList ValuesOf(const PrintRow &r)
{
    return {r.pname,      r.setname, TextValue(r.cfname),   TextValue(r.efname),   TextValue(r.content),
            TextValue(r.ptype),      TextValue(r.ifp),      r.ord,                 r.width,
            r.lft,        r.tp,      r.height,              TextValue(r.idstring), TextValue(r.fontname),
            r.fontsize,   TextValue(r.fontstyle),           TextValue(r.pagesize), TextValue(r.way)};
}

} // namespace

bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QList<PrintRow> GroupRows(const QList<PrintRow> &rows, const QString &group)
{
    QList<PrintRow> found;
    for (const PrintRow &row : rows)
        if (SameText(row.setname, group))
            found.append(row);
    return found;
}

const PrintRow *FindItem(const QList<PrintRow> &rows, const QString &group, const QString &caption)
{
    for (const PrintRow &row : rows)
        if (SameText(row.setname, group) && SameText(row.cfname, caption))
            return &row;
    return nullptr;
}

const PrintRow *FindSetting(const QList<PrintRow> &rows, const QString &setname)
{
    for (const PrintRow &row : rows)
        if (SameText(row.setname, setname))
            return &row;
    return nullptr;
}

PrintLayoutStore::PrintLayoutStore(db::Connection &health, QString layoutName)
    : health_(health), name_(std::move(layoutName))
{
}

QList<PrintRow> PrintLayoutStore::rows() const
{
    const db::RowSet set = health_.query(u"SELECT * FROM printset WHERE pname = ? ORDER BY setname, ord, id"_s, {name_});
    QList<PrintRow> rows;
    rows.reserve(set.size());
    for (qsizetype i = 0; i < set.size(); ++i)
        rows.append(RowFrom(set[i]));
    return rows;
}

std::optional<PrintRow> PrintLayoutStore::item(const QString &group, const QString &caption) const
{
    const QList<PrintRow> all = rows();
    const PrintRow *row = FindItem(all, group, caption);
    return row ? std::optional<PrintRow>(*row) : std::nullopt;
}

std::optional<PrintRow> PrintLayoutStore::setting(const QString &setname) const
{
    const QList<PrintRow> all = rows();
    const PrintRow *row = FindSetting(all, setname);
    return row ? std::optional<PrintRow>(*row) : std::nullopt;
}

qint64 PrintLayoutStore::append(PrintRow row)
{
    row.pname = name_;
    health_.execute(u"INSERT INTO printset (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(kColumns),
                    ValuesOf(row));
    return health_.query(u"SELECT max(id) FROM printset"_s).first().integer(0);
}

void PrintLayoutStore::update(const PrintRow &row)
{
    QVariantList values = ValuesOf(row);
    values.append(row.id);
    health_.execute(u"UPDATE printset SET pname = ?, setname = ?, cfname = ?, efname = ?, content = ?, ptype = ?, "
                    u"ifp = ?, ord = ?, width = ?, lft = ?, tp = ?, height = ?, idstring = ?, fontname = ?, "
                    u"fontsize = ?, fontstyle = ?, pagesize = ?, way = ? WHERE id = ?"_s,
                    values);
}

void PrintLayoutStore::remove(qint64 id)
{
    health_.execute(u"DELETE FROM printset WHERE id = ?"_s, {id});
}

void PrintLayoutStore::removeSetting(const QString &setname)
{
    for (const PrintRow &row : rows())
        if (SameText(row.setname, setname))
            remove(row.id);
}

void PrintLayoutStore::clearFields(const QString &group)
{
    health_.execute(u"UPDATE printset SET efname = '' WHERE pname = ? AND setname = ?"_s, {name_, group});
}

} // namespace kalvo::client
