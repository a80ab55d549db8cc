// The application server. With a desktop it shows its window (in the
// notification area); headless (--headless, or no display) it logs instead.
// The account-set commands and --set-password work without serving.

#include "platform/db/data_folder.h"
#include "platform/process/memory_tuning.h"
#include "platform/process/private_files.h"
#include "platform/remote/protocol.h"
#include "platform/remote/remote_error.h"
#include "platform/widgets/widget_prompter.h"
#include "server/server_admin.h"
#include "server/server_app.h"
#include "server/server_options.h"
#include "server/window/server_window.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

namespace {

using namespace kalvo;

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The account-set commands and --set-password; answers the exit code, or -1 when none was given.
int RunAdminCommand(const server::ServerOptions &options, server::ServerApp &app, QTextStream &err)
{
    QString refusal;
    if (!options.setPasswordFor.isEmpty()) {
        app.accountSets().ensureEnabledSet();
        QTextStream in(stdin);
        refusal = server::SetOperatorPassword(app.settings(), options.setCode, options.setPasswordFor, in.readLine());
    } else if (!options.createSet.isEmpty()) {
        refusal = app.accountSets().create(options.createSet[1], options.createSet[0]);
    } else if (!options.enableSet.isEmpty()) {
        refusal = app.accountSets().enable(options.enableSet);
    } else if (!options.deleteSet.isEmpty()) {
        refusal = app.accountSets().remove(options.deleteSet);
    } else {
        return -1;
    }
    if (refusal.isEmpty())
        return 0;
    err << "server: " << refusal << Qt::endl;
    return 1;
}

int Serve(const server::ServerOptions &options, server::ServerApp &app, QTextStream &err)
{
    if (!app.lockDataFolder()) {
        err << "server: another server is using " << app.settings().dataFolder() << Qt::endl;
        return 1;
    }
    app.startUp();
    if (!app.listen(options.port.value_or(remote::kDefaultPort)))
        return 1;
    err << "server: serving " << app.settings().dataFolder() << " on port " << app.port() << Qt::endl;
    if (options.headless)
        return QCoreApplication::exec();
    widgets::WidgetPrompter prompter;
    ui::ScopedPrompter scoped(prompter);
    server::ServerWindow window(app.settings(), app.accountSets());
    window.showInTray();
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    kalvo::process::RetainFreedMemory();
    kalvo::process::KeepNewFilesPrivate(); // the books, the keys and the settings are the server user's alone
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream err(stderr);
    QString error;
    auto options = server::ParseServerOptions(arguments, &error);
    if (!options) {
        err << "server: " << error << '\n' << server::ServerUsage() << Qt::flush;
        return 2;
    }
    options->headless = options->headless || !HasDisplay();
    std::unique_ptr<QCoreApplication> application =
        options->headless ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("server"));

    const QString folder = db::ResolveDataFolder(options->dataFolder);
    try {
        if (!db::EnsureDataFolders(folder)) {
            err << "server: cannot create the data folder " << folder << Qt::endl;
            return 1;
        }
        server::ServerApp app(folder);
        const int adminCode = RunAdminCommand(*options, app, err);
        if (adminCode >= 0)
            return adminCode;
        return Serve(*options, app, err);
    } catch (const std::exception &e) {
        err << "server: " << e.what() << Qt::endl;
        return 1;
    }
}
