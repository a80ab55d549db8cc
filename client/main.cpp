// The client program of the shop's staff: Pkalvo [--data-dir DIR] [--port N].
// The data folder is DIR, else $KALVO_DATA_DIR, else "../data" beside the
// program where the user may write it (not beside the package's), else his
// own (data_folder.h); the connection settings are the client's settings
// (client_settings.h), the port N for this run when it is given. --help
// prints the usage, also where no display exists.
// Every window of the client registers with the main window (client_windows.h).

#include "client/client_windows.h"
#include "client/query/query_operations.h"
#include "client/shell/client_application.h"
#include "client/shell/client_settings.h"
#include "client/shell/client_trust.h"
#include "client/core/tdata.h"
#include "client/shell/tfmain.h"
#include "common/wire_number.h"
#include "platform/db/data_folder.h"
#include "platform/dialup/nmcli_dial_up.h"
#include "platform/help/context_help.h"
#include "platform/help/help_book.h"
#include "platform/help/help_desk.h"
#include "platform/process/memory_tuning.h"
#include "platform/widgets/widget_prompter.h"

#include <QSettings>
#include <QTextStream>

using namespace Qt::StringLiterals;

using namespace kalvo;

namespace {

const QString kUsage = u"用法：Pkalvo [--data-dir DIR] [--port N]\n"
                       "  --data-dir DIR  客户端自己的数据文件夹（不给时用 $KALVO_DATA_DIR，再不给用程序文件夹旁边的\n"
                       "                  ../data；软件包安装的客户端，或者用户不能写那里时，用\n"
                       "                  ~/.local/share/kalvo/client/data）\n"
                       "  --port N        这一次连接服务器的端口 N，不保存\n"
                       "  --help          显示这些说明\n"
                       "服务器的地址和端口、本机的安装类型保存在 ~/.config/Ornu/Pkalvo.conf 中\n"
                       "（在客户端的“服务器地址设置”和“系统维护 → 本机安装类型”中设置）。\n"_s;

bool AsksForHelp(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (AsksForHelp(argc, argv)) { // before the application, which needs a display
        QTextStream(stdout) << kUsage;
        return 0;
    }
    process::RetainFreedMemory();
    client::ClientApplication app(argc, argv);
    QApplication::setApplicationName(u"Pkalvo"_s);
    QSettings store(u"Ornu"_s, u"Pkalvo"_s);
    client::ClientSettings settings(store);
    QString chosenFolder;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString value = arguments.value(i + 1);
        const auto port = ParseWireInteger(value);
        if (arguments[i] == u"--data-dir" && !value.isEmpty()) {
            chosenFolder = value;
        } else if (arguments[i] == u"--port" && port && *port > 0 && *port <= 65535) {
            settings.usePortForThisRun(static_cast<quint16>(*port));
        } else {
            QTextStream(stderr) << u"Pkalvo：参数 %1 不对。"_s.arg(arguments[i]) << kUsage;
            return 2;
        }
        ++i;
    }

    widgets::WidgetPrompter prompter;
    ui::ScopedPrompter prompts(prompter);
    const QString dataFolder = db::ResolveClientDataFolder(chosenFolder, QCoreApplication::applicationDirPath());
    client::Tdata data(dataFolder, client::ClientTrust(settings.role(), dataFolder));
    client::WindowRegistry windows;
    client::QueryOperations queryOperations;
    client::RegisterClientWindows(windows, queryOperations, dialup::MakeSystemDialUp);
    help::HelpDesk guide(QApplication::applicationDirPath() + u"/kalvo-client.qhc"_s, help::UserSearchFolder());
    help::ContextHelp contextHelp(guide);
    client::TFmain main(data, settings, windows);
    main.show();
    return app.exec();
}
