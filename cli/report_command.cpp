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
#include "client/shell/scratch_database.h"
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
    std::optional<QString> byClass;
    QMap<QString, QString> conditions;
};

// The report's own options; a wrong one is told on `io.err`.
std::optional<ReportOptions> ParseReport(const QStringList &args, GlobalOptions &global, Io &io)
{
    if (args.isEmpty() || args.first().startsWith(u"--"_s)) {
        io.err << "usage: kalvo-cli report " << kReportSynopsis << Qt::endl;
        return std::nullopt;
    }
    ReportOptions options{args.first()};
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool valued = i + 1 < args.size();
        if (a == u"--by-class"_s) {
            options.byClass = valued && !args[i + 1].startsWith(u"--"_s) ? args[++i] : QString();
        } else if (a == u"--data-dir"_s && valued) {
            options.dataDir = args[++i];
        } else if (a == u"--date"_s && valued) {
            if (!ReadWorkDate(args[++i], global, io))
                return std::nullopt;
        } else if (a == u"--condition"_s && valued && args[i + 1].contains(u'=')) {
            const QString &condition = args[++i];
            options.conditions.insert(condition.section(u'=', 0, 0), condition.section(u'=', 1));
        } else {
            io.err << "kalvo-cli: unknown option or missing value: " << a << Qt::endl;
            return std::nullopt;
        }
    }
    if (!client::SpecialReportKinds().contains(options.kind)) {
        io.err << "kalvo-cli: not a report computed in code: " << options.kind << Qt::endl;
        return std::nullopt;
    }
    if (options.byClass && !client::RulesOfKind(options.kind).commonByClass) {
        io.err << "kalvo-cli: " << options.kind << " has no by-class mode" << Qt::endl;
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
    GlobalOptions options = global;
    const std::optional<ReportOptions> report = ParseReport(args, options, io);
    if (!report)
        return kExitUsage;
    if (options.workDate.isEmpty())
        options.workDate = QDate::currentDate().toString(Qt::ISODate);

    std::unique_ptr<remote::Client> connection;
    try {
        connection = ConnectAndLogIn(options);
    } catch (const remote::RemoteError &e) {
        return LoginFailure(e, options, io);
    }
    QTemporaryDir temporary;
    const QString folder = report->dataDir.isEmpty() ? temporary.path() : report->dataDir;
    MessageLog log;
    const ui::ScopedPrompter prompts(log);
    try {
        if (!db::EnsureDataFolders(folder)) {
            io.err << "kalvo-cli: cannot make " << folder << Qt::endl;
            return kExitFailed;
        }
        const std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder);
        const std::unique_ptr<db::Connection> scratch = client::OpenScratchDatabase(folder, *health);
        RemoteClientData server(*connection);
        client::QueryOperations operations;
        client::InstallSpecialReports(operations);
        client::HeadlessQueryWindow window(server, *health, *scratch, {options.user, options.workDate, {}, {}},
                                           operations, report->kind);
        OpenReportWindow(window, server, options.user);
        if (const auto wrong = StartReportConditions(window, report->conditions, options.workDate)) {
            io.err << "kalvo-cli: " << *wrong << Qt::endl;
            return kExitUsage;
        }
        if (const auto wrong = ReportPeriodRefusal(window)) {
            io.err << *wrong << Qt::endl;
            return kExitFailed;
        }
        if (!RunReport(window, report->byClass)) {
            io.err << "kalvo-cli: no class " << *report->byClass << Qt::endl;
            return kExitFailed;
        }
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
             u"run a query kind computed in code (进销存变动表, 经营情况查询 …) and print the captions of its "
             u"shown columns and its rows, tab-separated; a condition not named starts as the query window "
             u"starts it, a box takes true or false; a message of the report goes to standard error (exit 1), "
             u"as does a date that is not yyyy-mm-dd of the calendar or a start after the end"_s,
             RunReportCommand}};
}

} // namespace kalvo::cli
