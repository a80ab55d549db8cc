// Enter in the line cells: moving on, choosing goods or subjects and their prices; the row buttons.

#include "client/documents/tfwcheck.h"

namespace kalvo::client {

void TFwcheck::DetailCellChoose(DetailGrid &grid, int key)
{
    Q_UNUSED(grid);
    Q_UNUSED(key);
}

void TFwcheck::DetailButtonClick(int number)
{
    Q_UNUSED(number);
}

} // namespace kalvo::client
