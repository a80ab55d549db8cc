/*
 * Reads the captioned rows of one layout part and saves which of them are shown, in what order and
 * with what sizes. A ChoicePart picks the table and its name and flag columns, so the same
 * statements serve entry and read layouts. SaveChoice compares the items chosen before with those
 * chosen now, hides the dropped rows and writes only new or changed ones.
 */
#include "client/print/column_choice.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kFlagTrue = u"true"_s;

PartRow PartRowFrom(const db::Row &row, ChoiceKind kind)
{
    PartRow r;
    r.id = row.integer(u"id");
    r.ord = int(row.integer(u"ord"));
    r.cfname = row.text(u"cfname");
    r.idstring = row.text(u"idstring");
    r.def = row.text(u"def");
    r.beg = row.text(u"beg");
    r.width = int(row.integer(u"width"));
    r.lft = int(row.integer(u"lft"));
    r.tp = int(row.integer(u"tp"));
    r.canRename = row.text(u"ifcanw") == kFlagTrue;
    r.required = row.text(u"require") == kFlagTrue;
    if (kind == ChoiceKind::Entry) {
        r.height = int(row.integer(u"height"));
        r.shown = row.text(u"ifw") == kFlagTrue;
        // In entry layouts a key field is required as well, even if "require" is not set.
        r.required = r.required || row.text(u"ifkey") == kFlagTrue;
    } else {
        r.shown = row.text(u"ifr") == kFlagTrue;
    }
    return r;
}

// The part's rows with a caption: the condition every statement here shares.
QString PartCondition(const ChoicePart &part)
{
    // The placeholders come in the order name, setname, so callers must bind these two first and
    // in this order.
    return u"%1 = ? AND setname = ? AND cfname <> ''"_s.arg(part.nameColumn());
}

// The columns OK writes besides the flag, the order and the caption.
QStringList SavedColumns(const ChoicePart &part)
{
    if (part.kind == ChoiceKind::Entry)
        return {u"width"_s, u"lft"_s, u"tp"_s, u"height"_s, u"def"_s, u"beg"_s};
    // For query results only the width is stored besides flag, order and caption; other edited
    // values are not written.
    if (part.setname == u"查询结果"_s)
        return {u"width"_s};
    return {u"def"_s, u"width"_s, u"lft"_s, u"tp"_s};
}

QVariant SavedValue(const ChosenItem &item, const QString &column)
{
    if (column == u"width"_s)
        return item.width;
    if (column == u"lft"_s)
        return item.lft;
    if (column == u"tp"_s)
        return item.tp;
    if (column == u"height"_s)
        return item.height;
    if (column == u"def"_s)
        return item.def;
    // Whatever column is not matched above is taken for "beg", so a new name in SavedColumns needs
    // its own branch. The grid's yes or no turns back into the stored flag here, the reverse of
    // ChosenFrom.
    return item.beg == kShownYes ? kFlagTrue : u"false"_s;
}

const ChosenItem *FindChosen(const QList<ChosenItem> &items, qint64 rowId)
{
    for (const ChosenItem &item : items)
        if (item.rowId == rowId)
            return &item;
    return nullptr;
}

bool CaptionTaken(db::Connection &health, const ChoicePart &part, const PartRow &row, const QString &caption)
{
    // Hidden rows count too, since the condition does not look at the flag. The row's own id is
    // left out, so it never collides with itself.
    const db::RowSet others = health.query(
        u"SELECT count(*) FROM %1 WHERE %2 AND cfname = ? AND id <> ?"_s.arg(part.table(), PartCondition(part)),
        {part.name, part.setname, caption, row.id});
    return others.first().integer(0) > 0;
}

void HideRow(db::Connection &health, const ChoicePart &part, const PartRow &row)
{
    health.execute(u"UPDATE %1 SET %2 = 'false' WHERE id = ?"_s.arg(part.table(), part.flagColumn()), {row.id});
}

// Whether the item is the same but for its number in the grid's order.
bool SameButOrder(ChosenItem a, ChosenItem b)
{
    // Removing an item renumbers those behind it in the grid; without this they would all count as
    // changed. Both items are copies, so the callers' keep their numbers.
    a.ord = b.ord = 0;
    return a == b;
}

// The stored order after the last row that stays shown.
int OrderAfterKept(const QList<PartRow> &rows, const QList<ChosenItem> &before, const QList<ChosenItem> &chosen)
{
    // Kept rows with stored orders 1, 2 and 5 give 6, even if a dropped row had 7. With no row
    // kept the result is 1.
    int last = 0;
    for (const PartRow &row : rows)
        if (FindChosen(before, row.id) && FindChosen(chosen, row.id))
            last = std::max(last, row.ord);
    return last + 1;
}

void SaveItem(db::Connection &health, const ChoicePart &part, const PartRow &row, const ChosenItem &item, int ord)
{
    QStringList assignments{part.flagColumn() + u" = 'true'"_s, u"ord = ?"_s, u"cfname = ?"_s};
    // A row that may not be renamed gets its stored caption again, whatever was typed in the grid.
    // The values must follow the order of the assignments, with the id last for the WHERE.
    QVariantList values{ord, row.canRename ? item.cfname : row.cfname};
    for (const QString &column : SavedColumns(part)) {
        assignments << column + u" = ?"_s;
        values << SavedValue(item, column);
    }
    values << row.id;
    health.execute(u"UPDATE %1 SET %2 WHERE id = ?"_s.arg(part.table(), assignments.join(u", "_s)), values);
}

} // namespace

QString ChoicePart::table() const
{
    return kind == ChoiceKind::Entry ? u"writeset"_s : u"readset"_s;
}

QString ChoicePart::nameColumn() const
{
    return kind == ChoiceKind::Entry ? u"wname"_s : u"rname"_s;
}

QString ChoicePart::flagColumn() const
{
    return kind == ChoiceKind::Entry ? u"ifw"_s : u"ifr"_s;
}

QList<PartRow> ReadPartRows(db::Connection &health, const ChoicePart &part)
{
    const db::RowSet set =
        health.query(u"SELECT * FROM %1 WHERE %2 ORDER BY ord, id"_s.arg(part.table(), PartCondition(part)),
                     {part.name, part.setname});
    QList<PartRow> rows;
    for (const db::Row &row : set)
        rows.append(PartRowFrom(row, part.kind));
    return rows;
}

const PartRow *FindPartRow(const QList<PartRow> &rows, qint64 id)
{
    for (const PartRow &row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

ChosenItem ChosenFrom(const PartRow &row, int ord)
{
    return {row.id,    ord,        row.cfname, row.idstring, row.def, row.beg == kFlagTrue ? kShownYes : kShownNo,
            row.width, row.height, row.lft,    row.tp};
}

ChoiceOutcome SaveChoice(db::Connection &health, const ChoicePart &part, const QList<ChosenItem> &before,
                         const QList<ChosenItem> &chosen)
{
    // Read afresh, so required flags, captions and orders are those stored now, not those from
    // when the chooser opened.
    const QList<PartRow> rows = ReadPartRows(health, part);
    // Checked before the transaction starts: a missing required row ends the save with nothing
    // written.
    for (const PartRow &row : rows)
        if (row.required && !FindChosen(chosen, row.id))
            return {ChoiceOutcome::MissingRequired, row.cfname};
    int nextOrd = OrderAfterKept(rows, before, chosen);
    db::Transaction transaction(health);
    for (const PartRow &row : rows)
        if (FindChosen(before, row.id) && !FindChosen(chosen, row.id))
            HideRow(health, part, row);
    for (const ChosenItem &item : chosen) {
        const PartRow *row = FindPartRow(rows, item.rowId);
        const ChosenItem *shown = FindChosen(before, item.rowId);
        // Skips items whose row is gone from the part, and shown items that differ at most in
        // their grid number.
        if (!row || (shown && SameButOrder(*shown, item)))
            continue;
        // Asked inside the transaction, so renames saved earlier in this loop count. Swapping
        // captions A and B is therefore refused: the first rename still finds the other row
        // holding its new caption. The return comes before the commit.
        if (row->canRename && item.cfname != row->cfname && CaptionTaken(health, part, *row, item.cfname))
            return {ChoiceOutcome::DuplicateCaption, item.cfname};
        // A row shown before keeps its stored order, not its grid number. New ones take the next
        // free orders in turn, such as 6 and 7 after a last kept 5.
        SaveItem(health, part, *row, item, shown ? row->ord : nextOrd++);
    }
    transaction.commit();
    return {};
}

} // namespace kalvo::client
