/*
 * Gives a list window's table view its common look and makes flat text buttons. SetUpListView
 * comes first because it attaches the model; ShowListColumns then addresses the header's sections
 * by the grid's column index, and without the model there are no sections to size.
 */
#include "client/masterdata/list_view.h"

#include "client/masterdata/list_grid.h"
#include "platform/widgets/enter_key.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

namespace kalvo::client {

void SetUpListView(QTableView &view, ListGrid &grid)
{
    view.setModel(&grid);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.verticalHeader()->hide();
    // The vertical header sets the row height even while it is hidden.
    view.verticalHeader()->setDefaultSectionSize(17);
    view.horizontalHeader()->setSectionsMovable(false);
}

void ShowListColumns(QTableView &view, const ListGrid &grid)
{
    for (int k = 0; k < grid.columnCount(); ++k) {
        const int width = grid.columns()[k].width;
        // Set in both directions, so a later call shows a column again once its width is no longer
        // negative.
        view.setColumnHidden(k, width < 0);
        if (width >= 0)
            view.setColumnWidth(k, width);
    }
}

QToolButton *FlatButton(const QString &name, const QString &caption)
{
    // Created without a parent, so the caller owns it until it is put under another widget.
    auto *tool = new QToolButton;
    tool->setObjectName(name);
    tool->setText(caption);
    tool->setAutoRaise(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return tool;
}

} // namespace kalvo::client
