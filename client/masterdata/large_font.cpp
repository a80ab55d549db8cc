#include "client/masterdata/large_font.h"

#include "client/shell/remote_data.h"

namespace kalvo::client {

bool LargeFontWanted(RemoteData &server)
{
    const db::RowSet rows = server.open(DataSetProvider2, QStringLiteral("select f_value from systemset where "
                                                                         "mkey='其它配置' and name='操作界面使用大字体'"));
    return !rows.isEmpty() && rows.first().text(u"f_value") == QLatin1String("true");
}

} // namespace kalvo::client
