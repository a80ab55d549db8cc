// "call", "sql" and "exec": a method of the server, or provider SQL, on a
// logged-in connection.

#include "cli/command.h"
#include "cli/server_connection.h"
#include "platform/remote/remote_error.h"

namespace kalvo::cli {
namespace {

// A field as the "sql" command prints it: tab, line feed and backslash escaped.
QString Field(const QVariant &value)
{
    QString text = db::TextOf(value);
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

// Logs in and runs `work`: kExitNoServer when the connection or the login
// fails, kExitFailed when the server refuses the work, else what `work` answers.
int WithServer(const GlobalOptions &options, Io &io, const std::function<int(remote::Client &)> &work)
{
    std::unique_ptr<remote::Client> client;
    try {
        client = ConnectAndLogIn(options);
    } catch (const remote::RemoteError &e) {
        io.err << "kalvo-cli: " << e.message() << Qt::endl;
        return kExitNoServer;
    }
    try {
        return work(*client);
    } catch (const remote::RemoteError &e) {
        io.err << "kalvo-cli: " << e.message() << Qt::endl;
        return kExitFailed;
    }
}

int RunCall(const GlobalOptions &options, const QStringList &args, Io &io)
{
    if (args.isEmpty()) {
        io.err << "usage: kalvo-cli call METHOD [ARG …]" << Qt::endl;
        return kExitUsage;
    }
    return WithServer(options, io, [&](remote::Client &client) {
        const QString reply = client.call(args.first(), args.mid(1));
        io.out << reply << Qt::endl;
        return options.expected && reply != *options.expected ? kExitFailed : kExitOk;
    });
}

int RunSql(const GlobalOptions &options, const QStringList &args, Io &io)
{
    if (args.size() != 1) {
        io.err << "usage: kalvo-cli sql \"SELECT …\"" << Qt::endl;
        return kExitUsage;
    }
    return WithServer(options, io, [&](remote::Client &client) {
        const db::RowSet rows = client.open(1, args.first());
        QStringList names;
        for (const db::Column &column : rows.columns())
            names << column.name;
        io.out << names.join(u'\t') << '\n';
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QStringList fields;
            for (const QVariant &value : rows.values(r))
                fields << Field(value);
            io.out << fields.join(u'\t') << '\n';
        }
        io.out.flush();
        return kExitOk;
    });
}

int RunExec(const GlobalOptions &options, const QStringList &args, Io &io)
{
    if (args.size() != 1) {
        io.err << "usage: kalvo-cli exec \"UPDATE …\"" << Qt::endl;
        return kExitUsage;
    }
    return WithServer(options, io, [&](remote::Client &client) {
        io.out << client.execute(1, args.first()) << Qt::endl;
        return kExitOk;
    });
}

} // namespace

QList<Command> ServerCommands()
{
    return {
        {QStringLiteral("call"), QStringLiteral("METHOD [ARG …]"),
         QStringLiteral("call a method of the server and print its reply (with --expect TEXT, exit 1 "
                        "when the reply is another)"),
         RunCall},
        {QStringLiteral("sql"), QStringLiteral("\"SELECT …\""),
         QStringLiteral("print the column names and rows of a query, fields separated by tabs"), RunSql},
        {QStringLiteral("exec"), QStringLiteral("\"UPDATE …\""),
         QStringLiteral("run an insert, update or delete and print the rows affected"), RunExec},
    };
}

} // namespace kalvo::cli
