// The application server. It prepares its data folder and settings database;
// serving clients is added by the session and protocol layers.

#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/settings_database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The application server of the shop's books."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("The data folder."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDir);
    parser.process(app);

    QTextStream err(stderr);
    const QString folder = kalvo::db::ResolveDataFolder(parser.value(dataDir));
    if (!kalvo::db::EnsureDataFolders(folder)) {
        err << "server: cannot create the data folder " << folder << Qt::endl;
        return 1;
    }
    try {
        kalvo::db::OpenSettingsDatabase(folder);
    } catch (const kalvo::db::DbError &e) {
        err << "server: " << e.message() << Qt::endl;
        return 1;
    }
    err << "server: data folder " << folder << " is ready" << Qt::endl;
    return 0;
}
