#pragma once
// The provider SQL that reads one settings row of the account set's
// `systemset`: found by its group `mkey` exactly and by its `name` without
// regard to case, the rule the server's own readers follow (settings_row.h).

#include "client/core/sql_text.h"

namespace kalvo::client {

// "select <columns> from systemset where mkey='…' and lower(name)=lower('…')".
inline QString SettingRowSql(const QString &columns, const QString &mkey, const QString &name)
{
    return QStringLiteral("select %1 from systemset where mkey=%2 and lower(name)=lower(%3)")
        .arg(columns, SqlText(mkey), SqlText(name));
}

} // namespace kalvo::client
