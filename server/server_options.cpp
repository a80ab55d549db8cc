#include "server/server_options.h"

#include "common/wire_number.h"

#include <QHash>

namespace kalvo::server {
namespace {

// The options by the values they take; --port, --db-port and --database
// take one value that is checked.
const QHash<QString, bool ServerOptions::*> kFlags = {
    {QStringLiteral("--help"), &ServerOptions::help},
    {QStringLiteral("--headless"), &ServerOptions::headless},
    {QStringLiteral("--first-password"), &ServerOptions::firstPassword},
};
const QHash<QString, QString ServerOptions::*> kTexts = {
    {QStringLiteral("--data-dir"), &ServerOptions::dataFolder},
    {QStringLiteral("--sms-fake"), &ServerOptions::smsFake},
    {QStringLiteral("--set-password"), &ServerOptions::setPasswordFor},
    {QStringLiteral("--set"), &ServerOptions::set},
    {QStringLiteral("--enable-set"), &ServerOptions::enableSet},
    {QStringLiteral("--delete-set"), &ServerOptions::deleteSet},
    {QStringLiteral("--db-host"), &ServerOptions::databaseHost},
    {QStringLiteral("--db-user"), &ServerOptions::databaseUser},
    {QStringLiteral("--set-sms-account"), &ServerOptions::setSmsAccount},
    {QStringLiteral("--statement-limit"), &ServerOptions::statementLimit},
};
const QHash<QString, QStringList ServerOptions::*> kPairs = {
    {QStringLiteral("--create-set"), &ServerOptions::createSet},
    {QStringLiteral("--sms-setting"), &ServerOptions::smsSetting},
};
const QStringList kChecked = {QStringLiteral("--port"), QStringLiteral("--db-port"), QStringLiteral("--database")};

// The administration commands: each does its work and ends, one at a time.
const QStringList kCommands = {
    QStringLiteral("--set-password"), QStringLiteral("--first-password"), QStringLiteral("--create-set"),
    QStringLiteral("--enable-set"),   QStringLiteral("--delete-set"),     QStringLiteral("--database"),
    QStringLiteral("--sms-setting"),  QStringLiteral("--set-sms-account"), QStringLiteral("--statement-limit"),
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
    } else if (option == QLatin1String("--database")) {
        options.database = values[0].toLower();
        if (options.database != QLatin1String("sqlite") && options.database != QLatin1String("postgresql"))
            return QStringLiteral("--database 只能是 sqlite 或 postgresql。");
    } else {
        const auto port = PortOf(values[0]);
        if (!port)
            return QStringLiteral("端口号 %1 不对，应为1到65535。").arg(values[0]);
        if (option == QLatin1String("--port"))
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
        return QStringLiteral("一次只能做一个管理命令，这里有 %1。").arg(commands.join(QStringLiteral("、")));
    if (!options.set.isEmpty() && options.setPasswordFor.isEmpty() && options.setSmsAccount.isEmpty())
        return QStringLiteral("--set 只能和 --set-password 或 --set-sms-account 一起用。");
    const bool postgresql = options.database == QLatin1String("postgresql");
    if (!postgresql && (!options.databaseHost.isEmpty() || options.databasePort || !options.databaseUser.isEmpty()))
        return QStringLiteral("--db-host、--db-port 和 --db-user 只能和 --database postgresql 一起用。");
    if (postgresql && (options.databaseHost.isEmpty() || options.databaseUser.isEmpty()))
        return QStringLiteral("--database postgresql 还要 --db-host 和 --db-user。");
    return {};
}

} // namespace

QString ServerUsage()
{
    return QStringLiteral(
        "usage: server [OPTION …]\n"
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
        "  --help                this text\n");
}

std::optional<ServerOptions> ParseServerOptions(const QStringList &arguments, QString *error)
{
    ServerOptions options;
    QStringList commands;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        const auto count = ValueCount(option);
        if (!count) {
            *error = QStringLiteral("不认识的选项 %1。").arg(option);
            return std::nullopt;
        }
        if (i + *count >= arguments.size()) {
            *error = QStringLiteral("选项 %1 缺少参数。").arg(option);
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
