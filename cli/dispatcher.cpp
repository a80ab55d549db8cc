#include "cli/dispatcher.h"

#include "common/business_date.h"
#include "common/iglasses_contract.h"
#include "common/wire_number.h"

using namespace Qt::StringLiterals;

namespace kalvo::cli {
namespace {

QList<Command> AllCommands()
{
    QList<Command> all;
    all << ServerCommands() << ReportCommands() << TrustCommands() << WireCommands() << ArchiveCommands();
    return all;
}

void PrintUsage(QTextStream &to)
{
    to << "usage: kalvo-cli [--host ADDR] [--port N] [--user NAME] [--set CODE|NAME] [--password-stdin]\n"
          "                 [--trust-cert FILE] [--date YYYY-MM-DD] [--expect TEXT] COMMAND …\n\n"
          "The password comes from KALVO_PASSWORD or, with --password-stdin, from the first line\n"
          "of standard input.\n\ncommands:\n";
    for (const Command &c : AllCommands())
        to << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
    to << "\nmethods of the server for call (name, then its arguments):\n";
    for (const MethodContract &method : IglassesContract())
        to << "  " << method.name << '(' << method.arguments.join(u", "_s) << ")  " << method.arguments.size()
           << (method.beforeLogin ? " (also before the login)" : "") << '\n';
    to << "\nexit codes: 0 done; 1 failed (for call: the reply is not the --expect text);\n"
          "2 the connection or the login failed; 64 a wrong command line;\n"
          "75 the server is busy and did not check the login: try again later\n";
    to.flush();
}

// Takes the value of an option that needs one; answers false when it is missing.
bool TakeValue(const QStringList &args, qsizetype &i, QString &value)
{
    if (i + 1 >= args.size())
        return false;
    value = args[++i];
    return true;
}

} // namespace

bool ReadWorkDate(const QString &text, GlobalOptions &options, Io &io)
{
    if (!IsBusinessDate(text)) {
        io.err << "kalvo-cli: " << kBadDate << ' ' << text << Qt::endl;
        return false;
    }
    options.workDate = text;
    return true;
}

int Dispatch(const QStringList &arguments, Io &io)
{
    GlobalOptions options;
    qsizetype i = 0;
    for (; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (!a.startsWith(u"--"))
            break;
        QString value;
        if (a == u"--help") {
            PrintUsage(io.out);
            return kExitOk;
        } else if (a == u"--password-stdin") {
            options.passwordFromStdin = true;
        } else if (a == u"--host" && TakeValue(arguments, i, value)) {
            options.host = value;
        } else if (a == u"--user" && TakeValue(arguments, i, value)) {
            options.user = value;
        } else if (a == u"--set" && TakeValue(arguments, i, value)) {
            options.accountSet = value;
        } else if (a == u"--expect" && TakeValue(arguments, i, value)) {
            options.expected = value;
        } else if (a == u"--trust-cert" && TakeValue(arguments, i, value)) {
            options.trustCertificate = value;
        } else if (a == u"--date" && TakeValue(arguments, i, value)) {
            if (!ReadWorkDate(value, options, io))
                return kExitUsage;
        } else if (a == u"--port" && TakeValue(arguments, i, value)) {
            const auto port = ParseWireInteger(value);
            if (!port || *port <= 0 || *port > 65535) {
                io.err << "kalvo-cli: bad port: " << value << Qt::endl;
                return kExitUsage;
            }
            options.port = static_cast<quint16>(*port);
        } else {
            io.err << "kalvo-cli: unknown option or missing value: " << a << Qt::endl;
            return kExitUsage;
        }
    }
    if (i >= arguments.size()) {
        PrintUsage(io.err);
        return kExitUsage;
    }
    const QString name = arguments[i];
    for (const Command &c : AllCommands())
        if (c.name == name)
            return c.run(options, arguments.mid(i + 1), io);
    io.err << "kalvo-cli: unknown command: " << name << Qt::endl;
    return kExitUsage;
}

} // namespace kalvo::cli
