#pragma once
// The account set's settings rows (`systemset`) that the posting reads.

#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server::posting {

// The value of the first row (in id order) with that group and name, or nullopt.
std::optional<QString> SettingValue(db::Connection &db, const QString &mkey, const QString &name);
// Whether that row exists and holds exactly "true".
bool SettingIsTrue(db::Connection &db, const QString &mkey, const QString &name);
// The names of the rows of a group.
QStringList SettingNames(db::Connection &db, const QString &mkey);

} // namespace kalvo::server::posting
