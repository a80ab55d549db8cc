// "report": a query kind computed in code, run on a logged-in connection over
// the query window without widgets, on "health" and the scratch database of
// a data folder; the grid printed tab-separated.

#include "cli/command.h"
#include "cli/remote_client_data.h"
#include "cli/report_window.h"
#include "cli/server_connection.h"
#include "client/query/headless_query_window.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/reports/special_reports.h"
#include "client/core/scratch_database.h"
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/settings_database.h"
#include "platform/remote/remote_error.h"
#include "platform/ui/prompter.h"

#include <QDate>
#include <QTemporaryDir>

namespace kalvo::cli {
namespace {

using namespace Qt::StringLiterals;

const QString kReportSynopsis = u"KIND [--data-dir DIR] [--by-class [PATH]] [--condition CAPTION=VALUE]… [--date D]"_s;

struct ReportOptions {
    QString kind;
    QString dataDir;
    // Three cases: no value runs the common query, an empty text the top level of the classes, any
    // other text the class of that path.
    std::optional<QString> byClass;
    // Values by caption; a caption given twice keeps the later value.
    QMap<QString, QString> conditions;
};

// The report's own options; a wrong one is told on `io.err`.
std::optional<ReportOptions> ParseReport(const QStringList &args, GlobalOptions &global, Io &io)
{
    if (args.isEmpty() || args.first().startsWith(u"--"_s)) {
        WrongCommandLine(io, u"没有给出查询的种类。"_s, u"report"_s);
        return std::nullopt;
    }
    ReportOptions options{args.first()};
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool valued = i + 1 < args.size();
        if (a == u"--by-class"_s) {
            // A next word that starts with "--" is no path: --by-class --date 2024-01-31 asks for
            // the top level and leaves --date to the next turn of the loop.
            options.byClass = valued && !args[i + 1].startsWith(u"--"_s) ? args[++i] : QString();
        } else if (a == u"--data-dir"_s && valued) {
            options.dataDir = args[++i];
        } else if (a == u"--date"_s && valued) {
            // `global` is the caller's own copy, so a --date after the kind replaces one given
            // before the command.
            if (!ReadWorkDate(args[++i], global, io))
                return std::nullopt;
        } else if (a == u"--condition"_s && valued && args[i + 1].contains(u'=')) {
            const QString &condition = args[++i];
            // Only the first "=" separates, so A=b=c gives caption A the value b=c, and A= gives
            // it an empty value instead of its start value.
            options.conditions.insert(condition.section(u'=', 0, 0), condition.section(u'=', 1));
        } else {
            // A --condition whose text has no "=" ends here too and is told as lacking its value.
            WrongOption(io, a, {u"--data-dir"_s, u"--date"_s, u"--condition"_s}, u"report"_s);
            return std::nullopt;
        }
    }
    if (!client::SpecialReportKinds().contains(options.kind)) {
        WrongCommandLine(io, u"%1 不是用程序计算的查询。"_s.arg(options.kind), u"report"_s);
        return std::nullopt;
    }
    // Tests that the option was given, not that it has a path, so a bare --by-class is refused as
    // well.
    if (options.byClass && !client::QueryKindNamed(options.kind).commonByClass) {
        WrongCommandLine(io, u"%1 不能按类别查询（--by-class）。"_s.arg(options.kind), u"report"_s);
        return std::nullopt;
    }
    return options;
}

// The boxes a report shows, kept to be told on standard error.
class MessageLog : public ui::Prompter
{
public:
    void message(const QString &text, const QString &, ui::Icon) override { messages << text; }
    ui::Button ask(const QString &text, const QString &, ui::Icon, const QList<ui::Button> &,
                   ui::Button defaultButton) override
    {
        // The default button answers, so a run never waits for a person; the question still counts
        // as a message and makes the command fail.
        messages << text;
        return defaultButton;
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }

    QStringList messages;
};

int RunReportCommand(const GlobalOptions &global, const QStringList &args, Io &io)
{
    // A copy, because ParseReport may set the date and the caller's options are const.
    GlobalOptions options = global;
    const std::optional<ReportOptions> report = ParseReport(args, options, io);
    if (!report)
        return kExitUsage;
    // Today is read once, so the login, the window and the start values of the conditions get the
    // same day even if the run passes midnight.
    if (options.workDate.isEmpty())
        options.workDate = QDate::currentDate().toString(Qt::ISODate);

    // The login has its own try, so its failure gets the exit code of LoginFailure, while a
    // RemoteError after it answers kExitFailed. The pointer is declared outside because the report
    // below still uses the connection.
    std::unique_ptr<remote::Client> connection;
    try {
        connection = ConnectAndLogIn(options, io);
    } catch (const remote::RemoteError &e) {
        return LoginFailure(e, options, io);
    }
    // Declared before the block that opens the databases, so they are closed before the temporary
    // folder is removed. With --data-dir the databases lie in the named folder, which stays.
    QTemporaryDir temporary;
    const QString folder = report->dataDir.isEmpty() ? temporary.path() : report->dataDir;
    MessageLog log;
    const ui::ScopedPrompter prompts(log);
    try {
        if (!db::EnsureDataFolders(folder)) {
            io.err << "kalvo-cli: " << u"不能建立文件夹 %1。"_s.arg(folder) << Qt::endl;
            return kExitFailed;
        }
        const std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder);
        const std::unique_ptr<db::Connection> scratch = client::OpenScratchDatabase(folder, *health);
        RemoteClientData server(*connection);
        client::QueryOperations operations;
        client::InstallSpecialReports(operations);
        // The window is made after the server, the databases and the filled operations it is
        // given, and so is destroyed before them.
        client::HeadlessQueryWindow window(server, *health, *scratch, {options.user, options.workDate, {}, {}},
                                           operations, report->kind);
        OpenReportWindow(window, server, options.user);
        // The controls are read through the health database, so a wrong caption is told only after
        // the login, though it still answers kExitUsage.
        if (const auto wrong = StartReportConditions(window, report->conditions, options.workDate)) {
            io.err << "kalvo-cli: " << *wrong << Qt::endl;
            return kExitUsage;
        }
        // The conditions must have their values by now. Start values are checked like named ones,
        // and a refusal answers kExitFailed, not kExitUsage.
        if (const auto wrong = ReportPeriodRefusal(window)) {
            io.err << *wrong << Qt::endl;
            return kExitFailed;
        }
        // False comes only from a path that was given and not found, so `byClass` holds a value
        // here.
        if (!RunReport(window, report->byClass)) {
            io.err << "kalvo-cli: " << u"没有类别 %1。"_s.arg(*report->byClass) << Qt::endl;
            return kExitFailed;
        }
        // A single message is enough to hold back the grid, so standard output gets either the
        // whole report or nothing.
        if (!log.messages.isEmpty()) {
            for (const QString &message : log.messages)
                io.err << message << Qt::endl;
            return kExitFailed;
        }
        for (const QString &line : ReportLines(window.grid()))
            io.out << line << '\n';
        io.out.flush();
        return kExitOk;
    } catch (const remote::RemoteError &e) {
        io.err << "kalvo-cli: " << e.message() << Qt::endl;
    } catch (const db::DbError &e) {
        io.err << "kalvo-cli: " << e.message() << Qt::endl;
    }
    return kExitFailed;
}

} // namespace

QList<Command> ReportCommands()
{
    return {{u"report"_s, kReportSynopsis,
             u"运行用程序计算的查询（进销存变动表、经营情况查询 …），打印显示的列标题和各行，用制表符分开；"
             u"没有给出的条件和查询窗口打开时一样，复选框取 true 或 false；查询的提示写到标准错误（以1退出），"
             u"不是 yyyy-mm-dd 日历日期的日期和起始日期大于终止日期也是这样"_s,
             RunReportCommand}};
}

} // namespace kalvo::cli
