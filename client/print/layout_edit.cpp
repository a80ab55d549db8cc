/*
 * Keeps a working copy of one layout's rows in step with its store: each change goes to both, so
 * later searches see earlier edits without reading again. KeepFooter builds on find, change and
 * append to refresh the footer. The store is held by reference and must outlive the edit.
 */
#include "client/print/layout_edit.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

LayoutEdit::LayoutEdit(PrintLayoutStore &store) : store_(store), rows_(store.rows()) {}

// Rows are tried in list order, whatever the order of `groups`. The pointer leads into rows_, so
// do not keep it across append or removeIf; null means no match.
PrintRow *LayoutEdit::find(const QStringList &groups, QString PrintRow::*column, const QString &value)
{
    for (PrintRow &row : rows_)
        if (SameText(row.*column, value) && std::any_of(groups.cbegin(), groups.cend(), [&row](const QString &group) {
                return SameText(row.setname, group);
            }))
            return &row;
    return nullptr;
}

void LayoutEdit::change(PrintRow &row, const std::function<void(PrintRow &)> &change)
{
    change(row);
    store_.update(row);
}

void LayoutEdit::changeIf(const std::function<bool(const PrintRow &)> &pick,
                          const std::function<void(PrintRow &)> &change)
{
    for (PrintRow &row : rows_)
        if (pick(row))
            this->change(row, change);
}

void LayoutEdit::append(PrintRow row)
{
    row.pname = store_.name();
    // The id from the store is kept in the copy, since removeIf later deletes by it.
    row.id = store_.append(row);
    rows_.append(row);
}

void LayoutEdit::removeIf(const std::function<bool(const PrintRow &)> &doomed)
{
    // After a removal the next row slides into position i, so i advances only past a row that
    // stays.
    for (qsizetype i = 0; i < rows_.size();) {
        if (doomed(rows_[i])) {
            store_.remove(rows_[i].id);
            rows_.removeAt(i);
        } else {
            ++i;
        }
    }
}

bool ContainsText(const QStringList &texts, const QString &text)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&text](const QString &t) { return SameText(t, text); });
}

PrintRow NewItem(const QString &group, const QString &caption, int ord, const QString &ptype)
{
    PrintRow row;
    row.setname = group;
    row.cfname = caption;
    row.idstring = caption;
    row.ptype = ptype;
    row.ifp = u"true"_s;
    row.ord = ord;
    return row;
}

void KeepFooter(LayoutEdit &edit, const QString &operatorName, const FooterPlaces &places)
{
    const QString operatorItem = u"操作员"_s;
    // An existing row keeps its place and width; only its content and type are brought up to date.
    if (PrintRow *row = edit.find(kGroupFooter, operatorItem)) {
        edit.change(*row, [&](PrintRow &r) {
            r.content = operatorName;
            r.ptype = u"名+值"_s;
        });
    } else {
        PrintRow added = NewItem(kGroupFooter, operatorItem, places.operatorOrd, u"名+值"_s);
        added.content = operatorName;
        added.width = 50;
        edit.append(added);
    }
    for (const auto &[item, ord, width] :
         {std::tuple{u"打印日期"_s, places.dateOrd, 70}, {u"页号"_s, places.pageOrd, 30}})
        if (!edit.find(kGroupFooter, item)) {
            // The item's name serves as both its caption and its print type.
            PrintRow added = NewItem(kGroupFooter, item, ord, item);
            added.width = width;
            edit.append(added);
        }
}

} // namespace kalvo::client
