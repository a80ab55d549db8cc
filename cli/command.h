#pragma once
// The command table of kalvo-cli. Each area of the system adds its commands
// with a function that answers them (archive_commands.cpp, wire_commands.cpp …);
// the dispatcher parses the global options and runs the named command.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace kalvo::cli {

// Exit codes of every command, for scripts (month-end from cron …):
//   0  done (for "call": the reply came, and it is the expected one)
//   1  failed (a reply other than the expected one, a refused request, a bad archive)
//   2  no server: the connection or the login failed
//   64 the command line is wrong
//   75 the server is busy: it could not take the login now; try again later
enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitNoServer = 2, kExitUsage = 64, kExitBusy = 75 };

struct GlobalOptions {
    QString host = QStringLiteral("127.0.0.1");
    std::optional<quint16> port;
    QString user = QStringLiteral("超级用户");
    QString accountSet; // --set: chosen before the login
    bool passwordFromStdin = false;
    QString trustCertificate;        // --trust-cert FILE
    QString workDate;                // --date YYYY-MM-DD: the business date (today when empty)
    std::optional<QString> expected; // --expect TEXT: the reply "call" must get
};

struct Io {
    QTextStream &out;
    QTextStream &err;
};

// Tells a wrong command line in one line on `io.err`: why, then the usage of
// `command`, or without one the hint to --help; answers kExitUsage.
int WrongCommandLine(Io &io, const QString &why, const QString &command = {});
// The same for an option that is unknown, or one of `valued` given without its value.
int WrongOption(Io &io, const QString &option, const QStringList &valued, const QString &command = {});

// Takes `text` as the business date of --date; false, told on `io.err`, when
// it is no day of the calendar ("yyyy-mm-dd").
bool ReadWorkDate(const QString &text, GlobalOptions &options, Io &io);

struct Command {
    QString name;    // first word, e.g. "archive"
    QString usage;   // the rest of the synopsis, e.g. "pack [--level N] ARCHIVE FILE …"
    QString summary; // one line of help
    std::function<int(const GlobalOptions &, const QStringList &args, Io &io)> run;
};

QList<Command> WireCommands();
QList<Command> ArchiveCommands();
QList<Command> ServerCommands();
QList<Command> ReportCommands();
QList<Command> TrustCommands();

inline const QString kAcceptCertCommand = QStringLiteral("accept-cert");

} // namespace kalvo::cli
