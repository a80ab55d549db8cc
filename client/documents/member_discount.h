#pragma once
// The member discount of a retail customer, from the settings rows of group
// "打折配置": by the customer's member level or by its points.

#include <QList>
#include <QString>
#include <optional>

namespace kalvo::client {

struct SettingRow {
    QString name;
    QString value; // f_value
};

// The member discount of a retail customer from the rows of group "打折配置"
// in `id` order; nothing when automatic discount is off ("自动打折" missing
// or not "true") or "打折依据" is missing. `level` is the customer's hyjb,
// `points` its jf.
std::optional<double> MemberDiscountRate(const QList<SettingRow> &discountRows, const QString &level, double points);

} // namespace kalvo::client
