#pragma once
// The account set's settings the entry window reads, by group: "其它配置",
// "单据打印配置", "自动编号配置", "打折配置" (its threshold rows in `id`
// order) and "标识". Other groups (the short-message account among them)
// are never read. A missing row is off, empty or 0.

#include "client/documents/member_discount.h"

#include <QHash>

namespace kalvo::client {

class RemoteData;

class EntrySettings
{
public:
    static EntrySettings Read(RemoteData &server);

    QString value(const QString &group, const QString &name) const;
    // Whether the row's value is "true".
    bool on(const QString &group, const QString &name) const;
    const QList<SettingRow> &discountRows() const { return discountRows_; }

private:
    QHash<QString, QString> values_;
    QList<SettingRow> discountRows_;
};

// Whether the operator holds `right` and its parameter: "超级用户" holds every
// right with the parameter "0"; otherwise the first row of the right given to
// the operator decides, and the parameter is that row's whatever it grants.
struct RightParam {
    bool held = false;
    QString param;
};
RightParam UserRightParam(RemoteData &server, const QString &operatorName, const QString &right);

} // namespace kalvo::client
