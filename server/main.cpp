// The application server. With a desktop it shows its window (in the
// notification area); headless (--headless, or no display) it logs instead.
// The administration commands (server_admin.h) work without serving.

#include "platform/db/data_folder.h"
#include "platform/help/context_help.h"
#include "platform/help/help_book.h"
#include "platform/help/help_desk.h"
#include "platform/process/memory_tuning.h"
#include "platform/process/open_file_limit.h"
#include "platform/process/private_files.h"
#include "platform/remote/protocol.h"
#include "platform/sms/fake_sms_gateway.h"
#include "platform/widgets/widget_prompter.h"
#include "server/password_input.h"
#include "server/server_admin.h"
#include "server/server_app.h"
#include "server/server_options.h"
#include "server/settings/server_command.h"
#include "server/window/first_password.h"
#include "server/window/server_window.h"
#include "server/window/window_application.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using namespace kalvo;

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void WarnOfBuildFolder(const QString &dataFolder, QTextStream &err)
{
    const QString build = db::EnclosingBuildFolder(dataFolder);
    if (!build.isEmpty())
        err << server::ServerCommand()
            << u": 注意：数据文件夹 %1 在构建文件夹 %2 里面，删除构建文件夹就删除了帐本"
               "（用 --data-dir 或 KALVO_DATA_DIR 另选一个文件夹）。"_s.arg(dataFolder, build)
            << Qt::endl;
}

// `word` as a shell reads it back: quoted unless it is plain.
QString ShellWord(const QString &word)
{
    static const QRegularExpression plain(u"^[\\w@%+=:,./-]+$"_s, QRegularExpression::UseUnicodePropertiesOption);
    if (plain.match(word).hasMatch())
        return word;
    return u'\'' + QString(word).replace(u'\'', u"'\\''"_s) + u'\'';
}

// The package's server keeps no books beside its program: without a data
// folder named, root's run would otherwise start a second set of books
// there. The service's books are managed as its user, with its folder.
QString NoDataFolderOfThePackage(const server::ServerOptions &options, const QStringList &arguments)
{
    const QString service = u"/var/lib/kalvo/data"_s;
    const QString command = server::ServerCommand();
    if (options.command.isEmpty())
        return u"软件包安装的服务器要用 --data-dir 指定数据文件夹，它不在程序旁边放帐。"
               "系统服务的帐在 %1，服务用 systemctl enable --now kalvo-server 启动；"
               "另建一套帐时用 --data-dir 指定它的文件夹。"_s.arg(service);
    QStringList words;
    for (const QString &argument : arguments)
        words << ShellWord(argument);
    return u"软件包安装的服务器要用 --data-dir 指定数据文件夹，它不在程序旁边放帐。"
           "管理系统服务的帐（%1）时以服务的用户执行：runuser -u kalvo -- %2 --data-dir %1 %3。"_s.arg(
               service, command, words.join(u' '));
}

// Nobody logs in while the enabled set's 超级用户 has no password: the window
// asks for it now; headless, or when it is not given, the log names the
// command that sets it, as it runs.
void LogAMissingPassword(server::ServerApp &app, QTextStream &err)
{
    const auto set = app.accountSets().enabledSetWithoutPassword();
    if (!set)
        return;
    err << server::ServerCommand() << ": " << server::NoPasswordYet(set->name) << u"设置密码："_s
        << ShellWord(QCoreApplication::applicationFilePath()) << " --data-dir "
        << ShellWord(app.settings().dataFolder()) << " --set-password 超级用户" << Qt::endl;
}

// The one line of a start that fails (a reason that is a whole sentence keeps its own full stop).
QString CannotStart(const QString &reason)
{
    return u"%1: 不能启动：%2"_s.arg(server::ServerCommand(), reason) + (reason.endsWith(u'。') ? QString() : u"。"_s);
}

// Starts listening; false once the log says why not.
bool Listen(const server::ServerOptions &options, server::ServerApp &app, QTextStream &err)
{
    if (const QString refusal = app.listen(options.port.value_or(remote::kDefaultPort)); !refusal.isEmpty()) {
        err << CannotStart(refusal) << Qt::endl;
        return false;
    }
    err << server::ServerCommand() << ": serving " << app.settings().dataFolder() << " on port " << app.port()
        << Qt::endl;
    return true;
}

// Headless, a server whose enabled set cannot be opened would only turn every
// client away: it ends, and whatever restarts it finds the reason in the log.
int ServeHeadless(const server::ServerOptions &options, server::ServerApp &app, QTextStream &err)
{
    if (const QString refusal = app.startUp(); !refusal.isEmpty()) {
        err << CannotStart(refusal) << Qt::endl;
        return 1;
    }
    if (!Listen(options, app, err))
        return 1;
    LogAMissingPassword(app, err);
    return QCoreApplication::exec();
}

// With the window, a set that cannot be opened is shown in a message box and
// the server stays, so that the administrator can set its database right there.
int ServeWithWindow(const server::ServerOptions &options, server::ServerApp &app, QTextStream &err)
{
    widgets::WidgetPrompter prompter;
    ui::ScopedPrompter scoped(prompter);
    if (const QString refusal = app.startUp(); !refusal.isEmpty())
        err << server::ServerCommand() << ": " << refusal << Qt::endl;
    if (!Listen(options, app, err))
        return 1;
    if (!server::AskForTheFirstPassword(app.accountSets()))
        LogAMissingPassword(app, err);
    help::HelpDesk guide(QApplication::applicationDirPath() + u"/kalvo-server.qhc"_s, help::UserSearchFolder());
    help::ContextHelp contextHelp(guide);
    server::ServerWindow window(app.settings(), app.accountSets());
    window.setConnectionCount([&app] { return app.connectionCount(); });
    window.showInTray();
    return QApplication::exec();
}

int Serve(const server::ServerOptions &options, server::ServerApp &app, QTextStream &err)
{
    if (!options.smsFake.isEmpty())
        app.settings().setSmsGatewayMaker(sms::FakeSmsGatewayMaker(options.smsFake));
    if (const QString refusal = app.lockDataFolder(); !refusal.isEmpty()) {
        err << CannotStart(refusal) << Qt::endl;
        return 1;
    }
    return options.headless ? ServeHeadless(options, app, err) : ServeWithWindow(options, app, err);
}

} // namespace

int main(int argc, char *argv[])
{
    kalvo::process::RetainLittleFreedMemory();
    kalvo::process::KeepNewFilesPrivate(); // the books, the keys and the settings are the server user's alone
    kalvo::process::RaiseOpenFileLimit();
    server::NameServerCommand(QString::fromLocal8Bit(argv[0]));
    const QString command = server::ServerCommand();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream err(stderr);
    QString error;
    auto options = server::ParseServerOptions(arguments, &error);
    if (!options) {
        err << command << ": " << error << u"全部选项见 %1 --help。"_s.arg(command) << Qt::endl;
        return 2;
    }
    if (options->help) {
        QTextStream(stdout) << server::ServerUsage() << Qt::flush;
        return 0;
    }
    options->headless = options->headless || !HasDisplay();
    std::unique_ptr<QCoreApplication> application = options->headless
                                                        ? std::make_unique<QCoreApplication>(argc, argv)
                                                        : std::make_unique<server::WindowApplication>(argc, argv);
    QCoreApplication::setApplicationName(u"server"_s);
    if (!db::DataFolderNamed(options->dataFolder) &&
        db::IsPackagedProgramFolder(QCoreApplication::applicationDirPath())) {
        err << command << ": " << NoDataFolderOfThePackage(*options, arguments)
            << u"全部选项见 %1 --help。"_s.arg(command) << Qt::endl;
        return 2;
    }

    const QString folder = db::ResolveDataFolder(options->dataFolder);
    try {
        if (!db::EnsureDataFolders(folder)) {
            err << CannotStart(u"不能建立数据文件夹 %1"_s.arg(folder)) << Qt::endl;
            return 1;
        }
        for (const QString &refusal : db::MakeDataFoldersPrivate(folder))
            err << server::ServerCommand() << ": " << refusal << Qt::endl;
        WarnOfBuildFolder(folder, err);
        server::ServerApp app(folder);
        server::PasswordInput passwords(err);
        if (const auto code = server::RunAdminCommand(*options, app, passwords, err))
            return *code;
        return Serve(*options, app, err);
    } catch (const std::exception &e) {
        // The settings database, the key of the stored secrets, the TLS identity …
        err << u"%1: %2（数据文件夹 %3）"_s.arg(server::ServerCommand(), QString::fromUtf8(e.what()), folder)
            << Qt::endl;
        return 1;
    }
}
