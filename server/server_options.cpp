#include "server/server_options.h"

#include "common/wire_number.h"

namespace kalvo::server {

QString ServerUsage()
{
    return QStringLiteral(
        "usage: server [--data-dir DIR] [--headless] [--port N]\n"
        "       server [--data-dir DIR] --set-password NAME [--set CODE]   (the password from standard input)\n"
        "       server [--data-dir DIR] --create-set CODE NAME | --enable-set NAME | --delete-set NAME\n");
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
        if (a == QLatin1String("--headless")) {
            options.headless = true;
        } else if (a == QLatin1String("--data-dir") && value()) {
            options.dataFolder = arguments[++i];
        } else if (a == QLatin1String("--port") && value()) {
            const auto port = ParseWireInteger(arguments[++i]);
            if (!port || *port <= 0 || *port > 65535)
                return fail(QStringLiteral("bad port: ") + arguments[i]);
            options.port = static_cast<quint16>(*port);
        } else if (a == QLatin1String("--set-password") && value()) {
            options.setPasswordFor = arguments[++i];
        } else if (a == QLatin1String("--set") && value()) {
            options.setCode = arguments[++i];
        } else if (a == QLatin1String("--create-set") && value(2)) {
            options.createSet = {arguments[i + 1], arguments[i + 2]};
            i += 2;
        } else if (a == QLatin1String("--enable-set") && value()) {
            options.enableSet = arguments[++i];
        } else if (a == QLatin1String("--delete-set") && value()) {
            options.deleteSet = arguments[++i];
        } else {
            return fail(QStringLiteral("unknown option or missing value: ") + a);
        }
    }
    return options;
}

} // namespace kalvo::server
