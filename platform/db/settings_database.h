#pragma once
// The settings database "health": one SQLite file in the data folder with
// `systemset`, `writeset`, `readset`, `printset` and `databaseset`. On first
// use it is created with the default layout rows of data/layout and the
// field catalogue of the account-set tables.

#include <QString>
#include <QStringList>
#include <memory>

namespace kalvo::db {

class Connection;

QString SettingsDatabasePath(const QString &dataFolder);

// Opens "health" in `dataFolder`, creating and filling it when it does not exist.
std::unique_ptr<Connection> OpenSettingsDatabase(const QString &dataFolder);

// The layout tables filled from data/layout/<table>.tsv.
QStringList LayoutTables();

} // namespace kalvo::db
