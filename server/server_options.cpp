#include "server/server_options.h"

#include "common/wire_number.h"

namespace kalvo::server {
namespace {

std::optional<int> PortOf(const QString &text)
{
    const auto port = ParseWireInteger(text);
    if (!port || *port <= 0 || *port > 65535)
        return std::nullopt;
    return int(*port);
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
        "  --create-set CODE NAME\n"
        "                        makes an account set; its 超级用户 password comes from standard input\n"
        "  --enable-set CODE|NAME\n"
        "                        the set that new connections open (takes effect at the next start)\n"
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
    const auto fail = [&](const QString &why) -> std::optional<ServerOptions> {
        *error = why;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const auto value = [&](qsizetype count = 1) -> bool { return i + count < arguments.size(); };
        if (a == QLatin1String("--help")) {
            options.help = true;
        } else if (a == QLatin1String("--headless")) {
            options.headless = true;
        } else if (a == QLatin1String("--data-dir") && value()) {
            options.dataFolder = arguments[++i];
        } else if ((a == QLatin1String("--port") || a == QLatin1String("--db-port")) && value()) {
            const auto port = PortOf(arguments[++i]);
            if (!port)
                return fail(QStringLiteral("bad port: ") + arguments[i]);
            if (a == QLatin1String("--port"))
                options.port = static_cast<quint16>(*port);
            else
                options.databasePort = *port;
        } else if (a == QLatin1String("--set-password") && value()) {
            options.setPasswordFor = arguments[++i];
        } else if (a == QLatin1String("--set") && value()) {
            options.set = arguments[++i];
        } else if (a == QLatin1String("--create-set") && value(2)) {
            options.createSet = {arguments[i + 1], arguments[i + 2]};
            i += 2;
        } else if (a == QLatin1String("--sms-setting") && value(2)) {
            options.smsSetting = {arguments[i + 1], arguments[i + 2]};
            i += 2;
        } else if (a == QLatin1String("--set-sms-account") && value()) {
            options.setSmsAccount = arguments[++i];
        } else if (a == QLatin1String("--sms-fake") && value()) {
            options.smsFake = arguments[++i];
        } else if (a == QLatin1String("--statement-limit") && value()) {
            options.statementLimit = arguments[++i];
        } else if (a == QLatin1String("--enable-set") && value()) {
            options.enableSet = arguments[++i];
        } else if (a == QLatin1String("--delete-set") && value()) {
            options.deleteSet = arguments[++i];
        } else if (a == QLatin1String("--database") && value()) {
            options.database = arguments[++i].toLower();
            if (options.database != QLatin1String("sqlite") && options.database != QLatin1String("postgresql"))
                return fail(QStringLiteral("--database takes sqlite or postgresql"));
        } else if (a == QLatin1String("--db-host") && value()) {
            options.databaseHost = arguments[++i];
        } else if (a == QLatin1String("--db-user") && value()) {
            options.databaseUser = arguments[++i];
        } else {
            return fail(QStringLiteral("unknown option or missing value: ") + a);
        }
    }
    if (options.database == QLatin1String("postgresql") && (options.databaseHost.isEmpty() || options.databaseUser.isEmpty()))
        return fail(QStringLiteral("--database postgresql needs --db-host and --db-user"));
    return options;
}

} // namespace kalvo::server
