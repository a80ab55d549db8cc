#include "server/server_admin.h"

#include "platform/db/connection.h"
#include "platform/secrets/passwords.h"
#include "server/server_app.h"
#include "server/server_options.h"
#include "server/settings/server_settings.h"
#include "server/sms/sms_account.h"
#include "server/sms/sms_gateway_rows.h"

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

// The database of the set `set` (its code or name; empty: the enabled set);
// nullptr with the refusal set when there is no such set.
std::unique_ptr<db::Connection> OpenAccountSet(const ServerSettings &settings, const QString &set, QString *refusal)
{
    const auto row = set.isEmpty() ? settings.enabledAccountSet() : settings.findAccountSet(set);
    if (!row) {
        *refusal = set.isEmpty() ? QStringLiteral("没有启用的帐套。") : QStringLiteral("没有这个帐套。");
        return nullptr;
    }
    return std::make_unique<db::Connection>(settings.accountSetConnection(row->code));
}

} // namespace

QString SetOperatorPassword(ServerSettings &settings, const QString &set, const QString &operatorName,
                            const QString &password)
{
    if (const QString refusal = secrets::NewPasswordRefusal(password); !refusal.isEmpty())
        return refusal;
    QString refusal;
    const auto db = OpenAccountSet(settings, set, &refusal);
    if (!db)
        return refusal;
    if (db->execute(QStringLiteral("UPDATE userinfo SET f_password = ? WHERE name = ?"),
                    {secrets::HashPassword(password), operatorName}) == 0)
        return QStringLiteral("此用户不存在。");
    return {};
}

QString SetSmsAccount(ServerSettings &settings, const QString &set, const QString &user, const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("短信密码不能为空。");
    QString refusal;
    const auto db = OpenAccountSet(settings, set, &refusal);
    if (!db)
        return refusal;
    db::Transaction transaction(*db);
    StoreSmsAccount(*db, settings.secrets(), user, password);
    transaction.commit();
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
    } else if (!options.setSmsAccount.isEmpty()) {
        app.accountSets().ensureEnabledSet();
        refusal = SetSmsAccount(app.settings(), options.set, options.setSmsAccount, in.readLine());
    } else if (!options.smsSetting.isEmpty()) {
        refusal = PutSmsGatewaySetting(app.settings(), options.smsSetting[0], options.smsSetting[1]);
    } else if (!options.statementLimit.isEmpty()) {
        refusal = app.settings().saveStatementLimit(options.statementLimit);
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
