#pragma once
// Every `systemset` row of the account set, read once when a window is
// built; a row is found as client/core/setting_rows.h finds it. A missing
// row reads as empty.

#include "platform/db/row_set.h"

namespace kalvo::client {

class RemoteData;

class SystemSettings
{
public:
    SystemSettings() = default;
    explicit SystemSettings(const db::RowSet &rows);
    static SystemSettings Read(RemoteData &server);

    QString value(const QString &mkey, const QString &name) const;
    bool on(const QString &mkey, const QString &name) const { return value(mkey, name) == u"true"; }

private:
    db::RowSet rows_;
};

} // namespace kalvo::client
