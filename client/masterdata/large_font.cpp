#include "client/masterdata/large_font.h"

#include "client/core/remote_data.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace kalvo::client {

bool LargeFontWanted(RemoteData &server)
{
    const db::RowSet rows = server.open(DataSetProvider2, u"select f_value from systemset where "
                                                          "mkey='其它配置' and name='操作界面使用大字体'"_s);
    return !rows.isEmpty() && rows.first().flag(u"f_value");
}

void ApplyLargeFont(QTableView &grid)
{
    QFont font = grid.font();
    font.setPointSize(12);
    grid.setFont(font);
    grid.verticalHeader()->setMinimumSectionSize(22); // the larger font would take more
    grid.verticalHeader()->setDefaultSectionSize(22);
}

} // namespace kalvo::client
