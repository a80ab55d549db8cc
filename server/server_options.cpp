#include "server/server_options.h"

#include "common/wire_number.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The options by the values they take; --port, --db-port and --database
// take one value that is checked.
const QHash<QString, bool ServerOptions::*> kFlags = {
    {u"--help"_s, &ServerOptions::help},
    {u"--headless"_s, &ServerOptions::headless},
    {u"--first-password"_s, &ServerOptions::firstPassword},
};
const QHash<QString, QString ServerOptions::*> kTexts = {
    {u"--data-dir"_s, &ServerOptions::dataFolder},           {u"--sms-fake"_s, &ServerOptions::smsFake},
    {u"--set-password"_s, &ServerOptions::setPasswordFor},   {u"--set"_s, &ServerOptions::set},
    {u"--enable-set"_s, &ServerOptions::enableSet},          {u"--delete-set"_s, &ServerOptions::deleteSet},
    {u"--adopt-set"_s, &ServerOptions::adoptSet},
    {u"--db-host"_s, &ServerOptions::databaseHost},          {u"--db-user"_s, &ServerOptions::databaseUser},
    {u"--set-sms-account"_s, &ServerOptions::setSmsAccount}, {u"--statement-limit"_s, &ServerOptions::statementLimit},
};
const QHash<QString, QStringList ServerOptions::*> kPairs = {
    {u"--create-set"_s, &ServerOptions::createSet},
    {u"--sms-setting"_s, &ServerOptions::smsSetting},
};
const QStringList kChecked = {u"--port"_s, u"--db-port"_s, u"--database"_s};

// The administration commands: each does its work and ends, one at a time.
const QStringList kCommands = {
    u"--set-password"_s, u"--first-password"_s, u"--create-set"_s,      u"--enable-set"_s,      u"--delete-set"_s,
    u"--adopt-set"_s,    u"--database"_s,       u"--sms-setting"_s,     u"--set-sms-account"_s, u"--statement-limit"_s,
};

// How many values follow `option`; nullopt when there is no such option.
std::optional<qsizetype> ValueCount(const QString &option)
{
    if (kFlags.contains(option))
        return 0;
    if (kTexts.contains(option) || kChecked.contains(option))
        return 1;
    if (kPairs.contains(option))
        return 2;
    return std::nullopt;
}

std::optional<int> PortOf(const QString &text)
{
    const auto port = ParseWireInteger(text);
    if (!port || *port <= 0 || *port > 65535)
        return std::nullopt;
    return int(*port);
}

// Stores `option` with its `values` in `options`; an empty text, or why the values are wrong.
QString Take(const QString &option, const QStringList &values, ServerOptions &options)
{
    if (kFlags.contains(option)) {
        options.*kFlags.value(option) = true;
    } else if (kTexts.contains(option)) {
        options.*kTexts.value(option) = values[0];
    } else if (kPairs.contains(option)) {
        options.*kPairs.value(option) = values;
    } else if (option == u"--database") {
        options.database = values[0].toLower();
        if (options.database != u"sqlite" && options.database != u"postgresql")
            return u"--database 只能是 sqlite 或 postgresql。"_s;
    } else {
        const auto port = PortOf(values[0]);
        if (!port)
            return u"端口号 %1 不对，应为1到65535。"_s.arg(values[0]);
        if (option == u"--port")
            options.port = static_cast<quint16>(*port);
        else
            options.databasePort = *port;
    }
    return {};
}

// Options that only qualify a command need that command, and one command
// runs at a time: an empty text, or why the combination is refused.
QString CombinationRefusal(const ServerOptions &options, const QStringList &commands)
{
    if (commands.size() > 1)
        return u"一次只能做一个管理命令，这里有 %1。"_s.arg(commands.join(u"、"_s));
    if (!options.set.isEmpty() && options.setPasswordFor.isEmpty() && options.setSmsAccount.isEmpty())
        return u"--set 只能和 --set-password 或 --set-sms-account 一起用。"_s;
    const bool postgresql = options.database == u"postgresql";
    if (!postgresql && (!options.databaseHost.isEmpty() || options.databasePort || !options.databaseUser.isEmpty()))
        return u"--db-host、--db-port 和 --db-user 只能和 --database postgresql 一起用。"_s;
    if (postgresql && (options.databaseHost.isEmpty() || options.databaseUser.isEmpty()))
        return u"--database postgresql 还要 --db-host 和 --db-user。"_s;
    return {};
}

} // namespace

QString ServerUsage()
{
    return u"usage: server [OPTION …]\n"
           "\n"
           "Serving (the default):\n"
           "  --data-dir DIR        the data folder (else $KALVO_DATA_DIR, else ../data beside the program)\n"
           "  --port N              the port clients connect to (7211)\n"
           "  --headless            no window, log to standard error (also when no display exists)\n"
           "  --sms-fake FILE       sends no short message: logs each gateway call to FILE (for tests)\n"
           "\n"
           "Administration (each does its work and ends; passwords come from standard input):\n"
           "  --set-password NAME [--set CODE|NAME]\n"
           "                        sets the password of operator NAME in the enabled set or the set named\n"
           "                        (at a terminal it is asked for without echo, typed twice)\n"
           "  --first-password      sets the first password of 超级用户 of the enabled set when it has none;\n"
           "                        at a terminal it asks until one is set\n"
           "  --create-set CODE NAME\n"
           "                        makes an account set; its 超级用户 password comes from standard input\n"
           "  --enable-set CODE|NAME\n"
           "                        the set that new connections open, from now on (connections already open\n"
           "                        keep theirs)\n"
           "  --delete-set CODE|NAME\n"
           "                        forgets a set and moves its database into ../autobackup\n"
           "  --adopt-set CODE|NAME\n"
           "                        PostgreSQL: marks the set's database as this installation's, so that this\n"
           "                        server serves it (one another installation made, or a copy of this folder\n"
           "                        without its installation-id); stop the other server first\n"
           "  --sms-setting KEY VALUE\n"
           "                        how the SMS gateway is reached; KEY: host, address (the service address,\n"
           "                        default http://HOST:7001/MessageSecretry; use https), sender (the sender\n"
           "                        number), fixed8, fixed3 (the gateway's fixed values)\n"
           "  --set-sms-account USER [--set CODE|NAME]\n"
           "                        the SMS account of the enabled set or the set named; its password comes\n"
           "                        from standard input and is stored sealed\n"
           "  --statement-limit SECONDS\n"
           "                        how long a statement that a client sends may run before the server stops\n"
           "                        it and undoes it (30; fractions allowed; new connections take it)\n"
           "  --database sqlite     keeps the account sets in SQLite files in the data folder\n"
           "  --database postgresql --db-host H [--db-port P] --db-user U\n"
           "                        keeps them on a PostgreSQL server (the role's password from standard input;\n"
           "                        the role needs CREATEDB and CREATEROLE); the connection is tried first\n"
           "  --help                this text\n"_s;
}

std::optional<ServerOptions> ParseServerOptions(const QStringList &arguments, QString *error)
{
    ServerOptions options;
    QStringList commands;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        const auto count = ValueCount(option);
        if (!count) {
            *error = u"不认识的选项 %1。"_s.arg(option);
            return std::nullopt;
        }
        if (i + *count >= arguments.size()) {
            *error = u"选项 %1 缺少参数。"_s.arg(option);
            return std::nullopt;
        }
        if (kCommands.contains(option))
            commands << option;
        const QStringList values = arguments.mid(i + 1, *count);
        i += *count;
        if (const QString refusal = Take(option, values, options); !refusal.isEmpty()) {
            *error = refusal;
            return std::nullopt;
        }
    }
    *error = CombinationRefusal(options, commands);
    if (!error->isEmpty())
        return std::nullopt;
    return options;
}

} // namespace kalvo::server
