// The client program of the shop's staff. It prepares its data folder and its
// local settings database; its windows are added by the shell and the
// document, master-data, query and print layers.

#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/settings_database.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pkalvo"));
    const QString folder = kalvo::db::ResolveDataFolder();
    try {
        if (!kalvo::db::EnsureDataFolders(folder))
            throw kalvo::db::DbError(kalvo::db::ErrorKind::Connection, folder);
        kalvo::db::OpenSettingsDatabase(folder);
    } catch (const kalvo::db::DbError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("提示"), e.message());
        return 1;
    }
    return 0;
}
