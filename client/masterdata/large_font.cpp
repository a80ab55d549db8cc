#include "client/masterdata/large_font.h"

#include <QHeaderView>
#include <QTableView>

namespace kalvo::client {

void ApplyLargeFont(QTableView &grid)
{
    QFont font = grid.font();
    font.setPointSize(12);
    grid.setFont(font);
    grid.verticalHeader()->setMinimumSectionSize(22); // the larger font would take more
    grid.verticalHeader()->setDefaultSectionSize(22);
}

} // namespace kalvo::client
