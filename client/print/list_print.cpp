#include "client/print/list_print.h"

#include "client/print/layout_edit.h"
#include "client/print/print_items.h"
#include "client/print/print_table.h"
#include "common/split_text.h"

#include <QHeaderView>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QString CellText(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

// The items the window no longer backs, as `pick` picks them: switched off, or deleted.
void LeaveOut(LayoutEdit &edit, GoneColumns gone, const std::function<bool(const PrintRow &)> &pick)
{
    if (gone == GoneColumns::Deleted) {
        edit.removeIf(pick);
        return;
    }
    edit.changeIf([&pick](const PrintRow &row) { return pick(row) && row.ifp != u"false"; },
                  [](PrintRow &r) { r.ifp = u"false"_s; });
}

// A condition or total item that the window fills: kept by "名+值" when
// unprinted; deleted unless it is a caption alone.
bool WindowItem(const PrintRow &row, GoneColumns gone)
{
    return gone == GoneColumns::Deleted ? row.ptype != u"名" : row.ptype == kNameValue;
}

// The "表格" row of `caption` prints `field`; a missing one is added at
// `ord`, a steady one is moved there and printed.
void KeepColumn(LayoutEdit &edit, const ListPrint &print, const QString &caption, const QString &field, int ord,
                double width = 0)
{
    if (PrintRow *row = edit.find(kGroupTable, caption)) {
        const bool steady = ContainsText(print.steadyColumns, caption);
        edit.change(*row, [&](PrintRow &r) {
            r.efname = field;
            r.idstring = caption;
            if (steady) {
                r.ord = ord;
                r.ifp = u"true"_s;
            }
        });
        return;
    }
    PrintRow added = NewItem(kGroupTable, caption, ord);
    added.efname = field;
    added.width = width;
    edit.append(added);
}

// The columns: "行号" keyed to AB1, each shown caption to its position, the
// extra columns after them; the rest is left unprinted or deleted.
void KeepCaptionColumns(LayoutEdit &edit, const ListPrint &print, const PrintedList &grid)
{
    KeepColumn(edit, print, kRowNumberCaption, u"AB1"_s, 1, 10);
    for (int k = 2; k <= grid.captions.size(); ++k)
        KeepColumn(edit, print, grid.captions[k - 1], u"AB%1"_s.arg(k), k);
    QStringList kept = grid.captions;
    int ord = int(grid.captions.size());
    for (const ExtraColumn &extra : print.extraColumns) {
        KeepColumn(edit, print, extra.caption, extra.field, ++ord, extra.width);
        kept << extra.caption;
    }
    LeaveOut(edit, print.gone, [&kept](const PrintRow &row) {
        return SameText(row.setname, kGroupTable) && !ContainsText(kept, row.cfname) &&
               !SameText(row.cfname, kRowNumberCaption);
    });
}

// The number of a column's field "AB<n>"; 0 for another field.
int FieldNumber(const PrintRow &row)
{
    return row.efname.startsWith(u"AB"_s, Qt::CaseInsensitive) ? row.efname.mid(2).toInt() : 0;
}

// The columns by field: "AB<k>" captioned as the k-th printed column; the
// user's block, when there is one, decides which print; the label column
// "AB1" always prints, first.
void KeepFieldColumns(LayoutEdit &edit, const FieldColumns &fields, const PrintedList &grid)
{
    for (int k = 1; k <= fields.count; ++k) {
        const QString field = u"AB%1"_s.arg(k);
        const QString caption = grid.captions.value(k - 1);
        if (PrintRow *row = edit.find({kGroupTable}, &PrintRow::efname, field)) {
            edit.change(*row, [&](PrintRow &r) {
                r.cfname = caption;
                r.ord = k;
                if (fields.followGrid)
                    r.ifp = u"true"_s;
            });
        } else {
            PrintRow added = NewItem(kGroupTable, caption, k);
            added.efname = field;
            added.idstring = field;
            edit.append(added);
        }
    }
    const auto isColumn = [](const PrintRow &row) { return SameText(row.setname, kGroupTable); };
    if (fields.followGrid)
        LeaveOut(edit, GoneColumns::Unprinted,
                 [&](const PrintRow &row) { return isColumn(row) && FieldNumber(row) > fields.count; });
    if (fields.chosen) {
        const auto [left, right] = *fields.chosen;
        edit.changeIf(isColumn, [left, right](PrintRow &r) {
            const int column = FieldNumber(r) - 1;
            r.ifp = column >= left && column <= right ? u"true"_s : u"false"_s;
        });
    }
    if (PrintRow *label = edit.find({kGroupTable}, &PrintRow::efname, u"AB1"_s))
        edit.change(*label, [](PrintRow &r) {
            r.ord = 0;
            r.ifp = u"true"_s;
        });
}

// The item `caption` of `group` shows `value`; a missing one is added at
// `ord` with `idstring` as its identity.
void KeepValueItem(LayoutEdit &edit, const QString &group, const QString &caption, const QString &idstring,
                   const QString &value, int ord)
{
    if (PrintRow *row = edit.find(group, caption)) {
        edit.change(*row, [&value](PrintRow &r) {
            r.content = value;
            r.ptype = kNameValue;
        });
        return;
    }
    PrintRow added = NewItem(group, caption, ord, kNameValue);
    added.content = value;
    added.idstring = idstring;
    added.width = 50;
    edit.append(added);
}

// Each condition shows as the "上部" item of its caption; the items of no
// current condition go.
void KeepTopItems(LayoutEdit &edit, GoneColumns gone, const QList<TopItem> &items)
{
    QStringList captions;
    for (const TopItem &item : items) {
        captions << item.caption;
        KeepValueItem(edit, kGroupTop, item.caption, item.caption, item.value, item.ord);
    }
    LeaveOut(edit, gone, [&](const PrintRow &row) {
        return SameText(row.setname, kGroupTop) && WindowItem(row, gone) && !ContainsText(captions, row.cfname);
    });
}

void ClearTop(LayoutEdit &edit)
{
    edit.changeIf([](const PrintRow &row) { return SameText(row.setname, kGroupTop) && !row.content.isEmpty(); },
                  [](PrintRow &r) { r.content.clear(); });
}

QString WithoutLeadingBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

// Each panel "label：value" shows as the "下部" item of its label (a panel
// without "：" names nothing); the items of no current panel go.
void KeepBottomPanels(LayoutEdit &edit, GoneColumns gone, const QStringList &panels)
{
    const QString colon = u"："_s;
    QStringList captions;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        if (!panels[i].contains(colon))
            continue;
        const QStringList parts = SplitText(panels[i], colon);
        const QString label = parts.value(0);
        const QString caption = WithoutLeadingBlanks(label);
        captions << caption;
        KeepValueItem(edit, kGroupBottom, caption, label, parts.value(1), int(i + 1));
    }
    LeaveOut(edit, gone, [&](const PrintRow &row) {
        return SameText(row.setname, kGroupBottom) && WindowItem(row, gone) && !ContainsText(captions, row.cfname);
    });
}

} // namespace

PrintedList PrintedListOf(const QTableWidget &grid, int rowNumberColumn)
{
    QList<int> columns{rowNumberColumn};
    const QHeaderView &header = *grid.horizontalHeader();
    for (int visual = 0; visual < grid.columnCount(); ++visual)
        if (const int column = header.logicalIndex(visual); column != rowNumberColumn && !grid.isColumnHidden(column))
            columns << column;
    PrintedList shown;
    for (const int column : std::as_const(columns)) {
        const QTableWidgetItem *item = grid.horizontalHeaderItem(column);
        shown.captions << (item ? item->text() : QString());
    }
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QTableWidgetItem *number = grid.item(row, rowNumberColumn);
        if (!number || number->text().isEmpty())
            continue;
        if (number->foreground().color() == Qt::red)
            shown.redRows.insert(shown.rows.size());
        QStringList cells;
        for (const int column : std::as_const(columns))
            cells << CellText(grid, row, column);
        shown.rows << cells;
    }
    return shown;
}

void PrepareListLayout(PrintLayoutStore &store, const ListPrint &print, const PrintedList &grid,
                       const QString &operatorName)
{
    if (print.refreshFields)
        store.clearFields(kGroupTable);
    LayoutEdit edit(store);
    if (print.topItems)
        KeepTopItems(edit, print.gone, *print.topItems);
    if (print.clearTop)
        ClearTop(edit);
    if (print.bottomPanels)
        KeepBottomPanels(edit, print.gone, *print.bottomPanels);
    if (print.fieldColumns)
        KeepFieldColumns(edit, *print.fieldColumns, grid);
    else
        KeepCaptionColumns(edit, print, grid);
    KeepFooter(edit, operatorName);
}

void FillListTable(PrintTable &table, const PrintedList &grid)
{
    table.create(PrintColumnNames(int(grid.captions.size())));
    for (qsizetype i = 0; i < grid.rows.size(); ++i) {
        table.append(grid.rows[i]);
        if (grid.redRows.contains(i))
            table.markLastRowRed();
    }
}

} // namespace kalvo::client
