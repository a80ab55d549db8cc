/*
 * Turns a list layout and its loaded records into grid columns and cell texts. Both functions
 * place the row numbers after the hidden columns, and fields are matched to columns by position,
 * so columns must come from ListGridColumns for the same page.
 */
#include "client/documents/document_list_grid.h"

#include "client/masterdata/choose_grid.h"

namespace kalvo::client {

int FixedColumnCount(ListPage page)
{
    return page == ListPage::History ? 3 : 2;
}

QList<ListGridColumn> ListGridColumns(const ListLayout &layout, ListPage page)
{
    const bool history = page == ListPage::History;
    QList<ListGridColumn> columns(FixedColumnCount(page) - 1, ListGridColumn{QString(), -1});
    columns.append({kRowNumberCaption, kRowNumberWidth});
    for (const ListColumn &column : layout.columns)
        if (history ? !column.cfname.isEmpty() : column.ord > 0)
            columns.append({column.cfname, column.width});
    return columns;
}

QList<QStringList> ListGridRows(const QList<ListGridColumn> &columns, ListPage page, const db::RowSet &list,
                                int moneyDecimals)
{
    const int rowNumberColumn = FixedColumnCount(page) - 1;
    QList<QStringList> rows;
    for (const db::Row &record : list) {
        QStringList cells;
        for (int c = 0; c < columns.size(); ++c) {
            // In the history the row numbers are column 2: columns 0 and 1 show fields 0 and 1,
            // column 3 shows field 2.
            const int field = c < rowNumberColumn ? c : c - 1;
            if (c == rowNumberColumn) {
                cells << QString::number(record.index() + 1);
            } else if (field < list.columnCount()) {
                cells << CellText(record.value(field), list.columns()[field].type, columns[c].title, moneyDecimals);
            } else {
                cells << QString();
            }
        }
        rows << cells;
    }
    return rows;
}

} // namespace kalvo::client
