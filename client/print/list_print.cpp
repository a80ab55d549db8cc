#include "client/print/list_print.h"

#include "client/print/layout_edit.h"
#include "client/print/print_table.h"
#include "common/split_text.h"

#include <QHeaderView>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kNameValue = u"名+值"_s;

QString CellText(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

// The "表格" row of `caption` prints `field`; a missing one is added at `ord`.
void KeepColumn(LayoutEdit &edit, const QString &caption, const QString &field, int ord, double width = 0)
{
    if (PrintRow *row = edit.find(kGroupTable, caption)) {
        edit.change(*row, [&](PrintRow &r) {
            r.efname = field;
            r.idstring = caption;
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
void KeepColumns(LayoutEdit &edit, const ListPrint &print, const PrintedList &grid)
{
    KeepColumn(edit, kRowNumberCaption, u"AB1"_s, 1, 10);
    for (int k = 2; k <= grid.captions.size(); ++k)
        KeepColumn(edit, grid.captions[k - 1], u"AB%1"_s.arg(k), k);
    QStringList kept = grid.captions;
    int ord = int(grid.captions.size());
    for (const ExtraColumn &extra : print.extraColumns) {
        KeepColumn(edit, extra.caption, extra.field, ++ord, extra.width);
        kept << extra.caption;
    }
    const auto gone = [&kept](const PrintRow &row) {
        return SameText(row.setname, kGroupTable) && !ContainsText(kept, row.cfname) &&
               !SameText(row.cfname, kRowNumberCaption);
    };
    if (print.gone == GoneColumns::Deleted) {
        edit.removeIf(gone);
        return;
    }
    edit.changeIf([&gone](const PrintRow &row) { return gone(row) && row.ifp != u"false"; },
                  [](PrintRow &r) { r.ifp = u"false"_s; });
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

// Each panel "label：value" shows as the "下部" item of its label; other
// items than captions alone go when no panel names them.
void KeepBottomPanels(LayoutEdit &edit, const QStringList &panels)
{
    QStringList captions;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        const QStringList parts = SplitText(panels[i], u"："_s);
        const QString label = parts.value(0);
        const QString caption = WithoutLeadingBlanks(label);
        const QString value = parts.value(1);
        captions << caption;
        if (PrintRow *row = edit.find(kGroupBottom, caption)) {
            edit.change(*row, [&value](PrintRow &r) {
                r.content = value;
                r.ptype = kNameValue;
            });
        } else {
            PrintRow added = NewItem(kGroupBottom, caption, int(i + 1), kNameValue);
            added.content = value;
            added.idstring = label;
            edit.append(added);
        }
    }
    edit.removeIf([&captions](const PrintRow &row) {
        return SameText(row.setname, kGroupBottom) && !ContainsText(captions, row.cfname) && row.ptype != u"名";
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
        if (CellText(grid, row, rowNumberColumn).isEmpty())
            continue;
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
    LayoutEdit edit(store);
    if (print.clearTop)
        ClearTop(edit);
    if (print.bottomPanels)
        KeepBottomPanels(edit, *print.bottomPanels);
    KeepColumns(edit, print, grid);
    KeepFooter(edit, operatorName);
}

void FillListTable(PrintTable &table, const PrintedList &grid)
{
    table.create(PrintColumnNames(int(grid.captions.size())));
    for (const QStringList &row : grid.rows)
        table.append(row);
}

} // namespace kalvo::client
