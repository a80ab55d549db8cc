// The client program of the shop's staff: Pkalvo [--data-dir DIR].
// The data folder is DIR, else $KALVO_DATA_DIR, else "../data" beside the
// program where the user may write it, else his own (data_folder.h); the
// connection settings are the client's settings (client_settings.h).
// Every window of the client registers with the main window (client_windows.h).

#include "client/client_windows.h"
#include "client/query/query_operations.h"
#include "client/shell/client_application.h"
#include "client/shell/client_settings.h"
#include "client/shell/client_trust.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"
#include "platform/db/data_folder.h"
#include "platform/dialup/nmcli_dial_up.h"
#include "platform/help/context_help.h"
#include "platform/help/help_desk.h"
#include "platform/process/memory_tuning.h"
#include "platform/widgets/widget_prompter.h"

#include <QSettings>
#include <QTextStream>

using namespace Qt::StringLiterals;

using namespace kalvo;

int main(int argc, char *argv[])
{
    process::RetainFreedMemory();
    client::ClientApplication app(argc, argv);
    QApplication::setApplicationName(u"Pkalvo"_s);
    QString chosenFolder;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u"--data-dir" && i + 1 < arguments.size()) {
            chosenFolder = arguments[++i];
        } else {
            QTextStream(stderr) << "usage: Pkalvo [--data-dir DIR]\n";
            return 2;
        }
    }

    widgets::WidgetPrompter prompter;
    ui::ScopedPrompter prompts(prompter);
    QSettings store(u"Ornu"_s, u"Pkalvo"_s);
    client::ClientSettings settings(store);
    const QString dataFolder = db::ResolveClientDataFolder(chosenFolder, QCoreApplication::applicationDirPath());
    client::Tdata data(dataFolder, client::ClientTrust(settings.role(), dataFolder));
    client::WindowRegistry windows;
    client::QueryOperations queryOperations;
    client::RegisterClientWindows(windows, queryOperations, dialup::MakeSystemDialUp);
    help::HelpDesk guide(QApplication::applicationDirPath() + u"/kalvo-client.qhc"_s);
    help::ContextHelp contextHelp(guide);
    client::TFmain main(data, settings, windows);
    main.show();
    return app.exec();
}
