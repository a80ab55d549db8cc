/*
 * Reads and writes the rows of one print layout in the `printset` table. A single field list
 * drives reading, inserting and updating, so columns and bound values keep the same order. The
 * free functions search rows already loaded, while the store's lookups load the whole layout on
 * each call and then use those same functions. Group, setting and caption names are matched there
 * without regard to case.
 */
#include "client/print/print_layout.h"

#include "platform/db/connection.h"
#include "platform/db/row_fields.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

using db::FieldKind::NullIfEmpty;

// The columns a layout row writes, in the order of its statements; `id` is only read.
// clang-format off
constexpr db::Field<PrintRow> kFields[] = {
    {u"pname", &PrintRow::pname},
    {u"setname", &PrintRow::setname},
    {u"cfname", &PrintRow::cfname, NullIfEmpty},
    {u"efname", &PrintRow::efname, NullIfEmpty},
    {u"content", &PrintRow::content, NullIfEmpty},
    {u"ptype", &PrintRow::ptype, NullIfEmpty},
    {u"ifp", &PrintRow::ifp, NullIfEmpty},
    {u"ord", &PrintRow::ord},
    {u"width", &PrintRow::width},
    {u"lft", &PrintRow::lft},
    {u"tp", &PrintRow::tp},
    {u"height", &PrintRow::height},
    {u"idstring", &PrintRow::idstring, NullIfEmpty},
    {u"fontname", &PrintRow::fontname, NullIfEmpty},
    {u"fontsize", &PrintRow::fontsize},
    {u"fontstyle", &PrintRow::fontstyle, NullIfEmpty},
    {u"pagesize", &PrintRow::pagesize, NullIfEmpty},
    {u"way", &PrintRow::way, NullIfEmpty},
};
// clang-format on

PrintRow RowFrom(const db::Row &row)
{
    PrintRow read = db::ReadFields<PrintRow>(row, kFields);
    // The id is not in the field list and must be fetched separately; `update` and `remove` find
    // their row by it.
    read.id = row.integer(u"id");
    return read;
}

} // namespace

bool SameText(const QString &a, const QString &b)
{
    // Null and empty strings compare as equal, so a row without a caption matches an empty one.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Keeps the order of the input, so rows from the store stay sorted by `ord` within the group.
QList<PrintRow> GroupRows(const QList<PrintRow> &rows, const QString &group)
{
    QList<PrintRow> found;
    for (const PrintRow &row : rows)
        if (SameText(row.setname, group))
            found.append(row);
    return found;
}

// The result points into `rows` and is valid only while that list lives unchanged. The first match
// wins.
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
{}

QList<PrintRow> PrintLayoutStore::rows() const
{
    // The id settles ties, so rows with equal `ord` come back in the same order on each read.
    const db::RowSet set =
        health_.query(u"SELECT * FROM printset WHERE pname = ? ORDER BY setname, ord, id"_s, {name_});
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
    // Copied out, because the pointer refers to the local list that ends with this call.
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
    // Overrides whatever layout name the caller's row carried, so a row copied from another layout
    // lands in this one.
    row.pname = name_;
    health_.execute(u"INSERT INTO printset (%1) VALUES (%2)"_s.arg(db::ColumnList(kFields), db::Placeholders(kFields)),
                    db::FieldValues(row, kFields));
    return health_.query(u"SELECT max(id) FROM printset"_s).first().integer(0);
}

void PrintLayoutStore::update(const PrintRow &row)
{
    // The id is added last because its placeholder follows the assignments. All listed fields are
    // written, `pname` included, so the row should come from a full read rather than be filled in
    // part.
    health_.execute(u"UPDATE printset SET %1 WHERE id = ?"_s.arg(db::Assignments(kFields)),
                    db::FieldValues(row, kFields) << row.id);
}

void PrintLayoutStore::remove(qint64 id)
{
    health_.execute(u"DELETE FROM printset WHERE id = ?"_s, {id});
}

void PrintLayoutStore::removeSetting(const QString &setname)
{
    // Works on a loaded copy, so deleting while looping is harmless, and duplicates of the setting
    // go too.
    for (const PrintRow &row : rows())
        if (SameText(row.setname, setname))
            remove(row.id);
}

void PrintLayoutStore::clearFields(const QString &group)
{
    // Blanks the field names but keeps the rows with their captions and sizes. The group is
    // compared by the database here, not by `SameText`.
    health_.execute(u"UPDATE printset SET efname = '' WHERE pname = ? AND setname = ?"_s, {name_, group});
}

} // namespace kalvo::client
