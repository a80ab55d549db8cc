#include "server/server_admin.h"

#include "platform/db/connection.h"
#include "platform/secrets/passwords.h"
#include "server/server_app.h"
#include "server/server_options.h"
#include "server/settings/server_settings.h"

namespace kalvo::server {
namespace {

QString UseDatabaseOption(const ServerOptions &options, ServerSettings &settings, QTextStream &in)
{
    DatabaseServer server;
    if (options.database == QLatin1String("postgresql")) {
        server.engine = db::Engine::PostgreSQL;
        server.host = options.databaseHost;
        server.port = options.databasePort.value_or(server.port);
        server.role = options.databaseUser;
        server.password = in.readLine();
    }
    return settings.useDatabaseServer(server);
}

} // namespace

QString SetOperatorPassword(ServerSettings &settings, const QString &set, const QString &operatorName,
                            const QString &password)
{
    if (const QString refusal = secrets::NewPasswordRefusal(password); !refusal.isEmpty())
        return refusal;
    const auto row = set.isEmpty() ? settings.enabledAccountSet() : settings.findAccountSet(set);
    if (!row)
        return set.isEmpty() ? QStringLiteral("没有启用的帐套。") : QStringLiteral("没有这个帐套。");
    db::Connection db(settings.accountSetConnection(row->code));
    if (db.execute(QStringLiteral("UPDATE userinfo SET f_password = ? WHERE name = ?"),
                   {secrets::HashPassword(password), operatorName}) == 0)
        return QStringLiteral("此用户不存在。");
    return {};
}

std::optional<int> RunAdminCommand(const ServerOptions &options, ServerApp &app, QTextStream &in, QTextStream &err)
{
    QString refusal;
    if (!options.database.isEmpty()) {
        refusal = UseDatabaseOption(options, app.settings(), in);
    } else if (!options.setPasswordFor.isEmpty()) {
        app.accountSets().ensureEnabledSet();
        refusal = SetOperatorPassword(app.settings(), options.set, options.setPasswordFor, in.readLine());
    } else if (!options.createSet.isEmpty()) {
        refusal = app.accountSets().create(options.createSet[1], options.createSet[0], in.readLine());
    } else if (!options.enableSet.isEmpty()) {
        refusal = app.accountSets().enable(options.enableSet);
    } else if (!options.deleteSet.isEmpty()) {
        QString movedTo;
        refusal = app.accountSets().remove(options.deleteSet, &movedTo);
        if (refusal.isEmpty())
            err << "server: the set's database is now " << movedTo << Qt::endl;
    } else {
        return std::nullopt;
    }
    if (refusal.isEmpty())
        return 0;
    err << "server: " << refusal << Qt::endl;
    return 1;
}

} // namespace kalvo::server
