// Makes the shipped entry layouts (the rows of writeset.tsv) at build time:
//   make_writeset WRITESET FAMILIES FIELDS OUT
// OUT holds the rows of WRITESET and the "主表字段" rows of every master kind,
// expanded from the field rows written once per family (FIELDS, with the
// families of FAMILIES). Every kind must have its "主表名" row in WRITESET.

#include "platform/db/tsv_text.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;
using kalvo::db::TsvRows;

namespace {

using Row = QHash<QString, QString>;

// Columns that must not stay empty in a made row; LayoutRow writes "false" where the field row
// says nothing.
const QStringList kFlags{u"require"_s, u"ifonly"_s, u"ifkey"_s, u"readonly"_s, u"beg"_s};

QList<Row> RowsOf(const TsvRows &table)
{
    QList<Row> rows;
    for (const QStringList &cells : table.rows) {
        Row row;
        // value(i) answers an empty text past the end, so a row shorter than the header is
        // accepted.
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            row.insert(table.columns[i], cells.value(i));
        rows << row;
    }
    return rows;
}

class Families
{
public:
    explicit Families(const TsvRows &table)
    {
        // A family named in two rows keeps only the kinds of the later one.
        for (const Row &row : RowsOf(table))
            kinds_.insert(row.value(u"family"_s), row.value(u"kinds"_s).split(u'，'));
    }

    // The kinds of a list of families and kinds separated by "，".
    QStringList expand(const QString &names) const
    {
        QStringList kinds;
        for (const QString &name : names.split(u'，', Qt::SkipEmptyParts)) {
            // The family table is asked first, so a family may itself end in "录入". Its members are
            // taken as they stand, not expanded again. A kind named both directly and through its
            // family appears twice, which the callers tolerate because they only test for
            // membership or drop repeats.
            if (kinds_.contains(name))
                kinds << kinds_.value(name);
            else if (name.endsWith(u"录入"_s))
                kinds << name;
            else
                throw std::runtime_error("neither a family nor a kind: " + name.toStdString());
        }
        return kinds;
    }

private:
    QHash<QString, QStringList> kinds_;
};

bool ShownIn(const Families &families, const Row &field, const QString &kind)
{
    const QString ifw = field.value(u"ifw"_s);
    // "ifw" is "true", "false" or a list of the kinds that show the field. An empty one expands to
    // no kind and hides the field; a misspelt name throws.
    return ifw == u"true"_s || (ifw != u"false"_s && families.expand(ifw).contains(kind));
}

// The writeset row of `field` for `kind` at `ord`.
Row LayoutRow(const Row &field, const QString &kind, int ord, bool shown)
{
    Row row = field;
    // "kinds" only steers the expansion; left in, it would become a column of OUT through Table.
    row.remove(u"kinds"_s);
    row.insert(u"wname"_s, kind);
    row.insert(u"setname"_s, u"主表字段"_s);
    row.insert(u"ord"_s, QString::number(ord));
    row.insert(u"ifw"_s, shown ? u"true"_s : u"false"_s);
    row.insert(u"idstring"_s, field.value(u"efname"_s));
    // Fills only empty flags, so a value given in FIELDS survives.
    for (const QString &flag : kFlags)
        if (row.value(flag).isEmpty())
            row.insert(flag, u"false"_s);
    for (const QString &place : {u"height"_s, u"lft"_s, u"tp"_s})
        row.insert(place, u"0"_s);
    return row;
}

// Each kind's rows: shown ones first, then hidden ones, both in table order.
QList<Row> ExpandFields(const Families &families, const QList<Row> &fields)
{
    // Collected in the order first named, which fixes the order of the kinds in OUT.
    QStringList kinds;
    for (const Row &field : fields)
        for (const QString &kind : families.expand(field.value(u"kinds"_s)))
            if (!kinds.contains(kind))
                kinds << kind;
    QList<Row> rows;
    for (const QString &kind : kinds) {
        // The pointers refer into `fields`, which is not changed while they are in use.
        QList<const Row *> shown, hidden;
        for (const Row &field : fields)
            if (families.expand(field.value(u"kinds"_s)).contains(kind))
                (ShownIn(families, field, kind) ? shown : hidden) << &field;
        // One counter runs through both lists: with three shown fields the orders are 0 to 2, and
        // the hidden ones go on from 3.
        int ord = 0;
        for (const Row *field : shown)
            rows << LayoutRow(*field, kind, ord++, true);
        for (const Row *field : hidden)
            rows << LayoutRow(*field, kind, ord++, false);
    }
    return rows;
}

// Stops the build at the first made row whose kind has no "主表名" row.
void RequireTables(const QList<Row> &writeset, const QList<Row> &rows)
{
    QSet<QString> tabled;
    for (const Row &row : writeset)
        if (row.value(u"setname"_s) == u"主表名"_s)
            tabled.insert(row.value(u"wname"_s));
    for (const Row &row : rows)
        if (!tabled.contains(row.value(u"wname"_s)))
            throw std::runtime_error("no 主表名 row for " + row.value(u"wname"_s).toStdString());
}

// The columns of WRITESET, then those the field rows add.
TsvRows Table(const TsvRows &writeset, const QList<Row> &added)
{
    TsvRows out{writeset.columns, writeset.rows};
    for (const Row &row : added)
        for (auto it = row.begin(); it != row.end(); ++it)
            if (!out.columns.contains(it.key()))
                out.columns << it.key();
    // The rows of WRITESET were cut to its own columns, so they are padded with empty cells to
    // match the widened header.
    for (QStringList &cells : out.rows)
        cells.resize(out.columns.size());
    for (const Row &row : added) {
        QStringList cells;
        for (const QString &column : out.columns)
            cells << row.value(column);
        out.rows << cells;
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_writeset WRITESET FAMILIES FIELDS OUT\n");
        return 2;
    }
    try {
        const TsvRows writeset = kalvo::db::LoadTsvRows(QString::fromLocal8Bit(argv[1]));
        const Families families(kalvo::db::LoadTsvRows(QString::fromLocal8Bit(argv[2])));
        const QList<Row> added =
            ExpandFields(families, RowsOf(kalvo::db::LoadTsvRows(QString::fromLocal8Bit(argv[3]))));
        // Checked before OUT is opened, so a failure here leaves an existing file as it was.
        RequireTables(RowsOf(writeset), added);
        QFile file(QString::fromLocal8Bit(argv[4]));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        file.write(
            u"# Entry layouts, made by make_writeset from data/layout/writeset.tsv and data/records.\n"_s.toUtf8() +
            kalvo::db::WriteTsvRows(Table(writeset, added)).toUtf8());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_writeset: %s\n", error.what());
        return 1;
    }
    return 0;
}
