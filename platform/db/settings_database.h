#pragma once
// The settings database "health": one SQLite file in the data folder with
// `systemset`, `writeset`, `readset`, `printset` and `databaseset`. On first
// use it is created with the default layout rows of data/layout and the
// field catalogue of the account-set tables.

#include "platform/db/db_error.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kalvo::db {

class Connection;

// "health" is there but cannot be the settings database: it is empty, is no
// SQLite database, fails SQLite's check or lacks a table of its own.
class DamagedSettings : public DbError
{
public:
    DamagedSettings(const QString &path, const QString &reason);
    const QString &path() const { return path_; }
    // What is wrong with it, in the administrator's words ("文件是空的").
    const QString &reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

QString SettingsDatabasePath(const QString &dataFolder);

// Opens "health" in `dataFolder`, creating and filling it when it does not
// exist; throws DamagedSettings when the file there cannot be it.
std::unique_ptr<Connection> OpenSettingsDatabase(const QString &dataFolder);

// The layout tables filled from data/layout/<table>.tsv.
QStringList LayoutTables();

} // namespace kalvo::db
