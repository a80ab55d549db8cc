/*
 * Carries out the one administration command that the parsed command line names and gives back an
 * exit code, or nullopt when the process is to go on and serve. RunAdminCommand picks the branch;
 * the command's function answers an empty text for success or the refusal to print. Passwords are
 * read through the caller's PasswordInput while the command runs. Changes to rows of an account
 * set, such as an operator's password or the SMS account, go through ChangeAccountSet, which finds
 * the set and passes the change on to ChangeSetRows.
 */
#include "server/server_admin.h"

#include "common/right_names.h"
#include "platform/db/connection.h"
#include "platform/secrets/passwords.h"
#include "server/account_set_move.h"
#include "server/accountset/account_sets.h"
#include "server/accountset/set_ownership.h"
#include "server/password_input.h"
#include "server/server_app.h"
#include "server/server_options.h"
#include "server/settings/server_command.h"
#include "server/settings/server_settings.h"
#include "server/sms/sms_account.h"
#include "server/sms/sms_gateway_rows.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The PostgreSQL server that --db-host, --db-port and --db-user name, its role's password read from `passwords`.
DatabaseServer NamedPostgresServer(const ServerOptions &options, PasswordInput &passwords)
{
    // The role is filled in before the password is read, because the prompt names it. Without
    // --db-port the port stays what a default DatabaseServer has.
    DatabaseServer server;
    server.engine = db::Engine::PostgreSQL;
    server.host = options.databaseHost;
    server.port = options.databasePort.value_or(server.port);
    server.role = options.databaseUser;
    server.password = passwords.existing(u"PostgreSQL角色 %1 的密码："_s.arg(server.role));
    return server;
}

// Switches the database server, naming each set whose books stay behind.
QString UseDatabaseOption(const ServerOptions &options, ServerSettings &settings, PasswordInput &passwords,
                          QTextStream &err)
{
    // A copy taken before the switch, since SetsLeftBehind needs the old server after
    // useDatabaseServer has stored the new one. A password is asked for when postgresql is chosen;
    // for sqlite a default DatabaseServer is passed.
    const DatabaseServer before = settings.databaseServer();
    const QString refusal = settings.useDatabaseServer(
        options.database == u"postgresql" ? NamedPostgresServer(options, passwords) : DatabaseServer());
    // The sets left behind are listed after a successful switch; a refused one leaves nothing
    // behind to name.
    if (refusal.isEmpty()) {
        for (const QString &line : SetsLeftBehind(settings, before))
            err << ServerCommand() << ": " << line << Qt::endl;
    }
    return refusal;
}

// Moves a set while this process holds the data folder, so that no server changes it meanwhile.
QString MoveSetOption(const ServerOptions &options, ServerApp &app, PasswordInput &passwords, QString *done)
{
    // The lock comes first, before a password is asked for. The text of lockDataFolder() is
    // replaced by one that tells how to stop the server.
    if (!app.lockDataFolder().isEmpty())
        return u"服务器正在使用数据文件夹 %1：先停止它（systemctl stop kalvo-server），再搬帐套。"_s.arg(
            app.settings().dataFolder());
    // Stays empty without --db-host; by the usage text the stored server is then used.
    std::optional<DatabaseServer> postgres;
    if (!options.databaseHost.isEmpty())
        postgres = NamedPostgresServer(options, passwords);
    // Take() lets through just two engine names, so whatever is not postgresql is sqlite here.
    const db::Engine to = options.moveTo == u"postgresql" ? db::Engine::PostgreSQL : db::Engine::SQLite;
    return MoveAccountSet(app.settings(), app.accountSets(), options.moveSet, to, postgres, done);
}

// Runs `change` on the database of the set `set` (its code or name; empty:
// the enabled set) while this process may change it (set_ownership.h):
// answers why not, or what `change` answers.
QString ChangeAccountSet(ServerSettings &settings, const QString &set,
                         const std::function<QString(db::Connection &)> &change)
{
    // `set` may be a code or a name; from here on the code of the row found is used.
    const auto row = set.isEmpty() ? settings.enabledAccountSet() : settings.findAccountSet(set);
    if (!row)
        return set.isEmpty() ? u"没有启用的帐套。"_s : u"没有这个帐套。"_s;
    return ChangeSetRows(settings, row->code, change);
}

// Sets the password of `operatorName` in the set `set` to one read from `passwords`.
QString SetPasswordFromInput(ServerSettings &settings, const QString &set, const QString &operatorName,
                             PasswordInput &passwords)
{
    // chosen() reports through `refusal`. When it refuses, the password goes no further and the
    // set is not touched.
    QString refusal;
    const QString password = passwords.chosen(u"%1的新密码："_s.arg(operatorName), &refusal);
    return refusal.isEmpty() ? SetOperatorPassword(settings, set, operatorName, password) : refusal;
}

// The first password of the enabled set's 超级用户, when it has none; at a
// terminal asked for until one is set or the input ends, while the set is held.
QString SetFirstPassword(ServerApp &app, PasswordInput &passwords, QTextStream &err)
{
    // An enabled set has to exist before it can be asked about. When its 超级用户 already has a
    // password the answer is empty, so repeating --first-password asks nothing and still succeeds.
    app.accountSets().ensureEnabledSet();
    const auto set = app.accountSets().enabledSetWithoutPassword();
    if (!set)
        return {};
    // Taken before the first prompt and kept until the function returns, so one hold spans all the
    // attempts of the loop below.
    const SetHold hold(app.settings(), app.settings().accountSetConnection(set->code), set->code, SetChange::Rows);
    if (!hold.refusal().isEmpty())
        return hold.refusal();
    if (passwords.atTerminal())
        err << NoPasswordYet(set->name) << Qt::endl;
    // Piped input gets one attempt, and its refusal is the answer. At a terminal the refusal is
    // printed and the question asked again; ended() breaks the loop, which would otherwise go on
    // without any input to read.
    for (;;) {
        const QString refusal = SetPasswordFromInput(app.settings(), set->code, kSuperUser, passwords);
        if (refusal.isEmpty() || !passwords.atTerminal() || passwords.ended())
            return refusal;
        err << refusal << Qt::endl;
    }
}

} // namespace

QString NoPasswordYet(const QString &setName)
{
    return u"帐套【%1】的超级用户还没有密码，设置之前谁也不能登录。"_s.arg(setName);
}

QString SetOperatorPassword(ServerSettings &settings, const QString &set, const QString &operatorName,
                            const QString &password)
{
    // Checked before the set is looked up, so a refused password opens no database.
    if (const QString refusal = secrets::NewPasswordRefusal(password); !refusal.isEmpty())
        return refusal;
    return ChangeAccountSet(settings, set, [&](db::Connection &db) {
        // execute() gives the number of rows changed; 0 means that no row of userinfo has this
        // name. What is stored is the hash, not the password.
        if (db.execute(u"UPDATE userinfo SET f_password = ? WHERE name = ?"_s,
                       {secrets::HashPassword(password), operatorName}) == 0)
            return u"此用户不存在。"_s;
        return QString();
    });
}

QString SetSmsAccount(ServerSettings &settings, const QString &set, const QString &user, const QString &password)
{
    if (password.isEmpty())
        return u"短信密码不能为空。"_s;
    return ChangeAccountSet(settings, set, [&](db::Connection &db) {
        // The commit comes after StoreSmsAccount, so an exception from it leaves the transaction
        // uncommitted.
        db::Transaction transaction(db);
        StoreSmsAccount(db, settings.secrets(), user, password);
        transaction.commit();
        return QString();
    });
}

std::optional<int> RunAdminCommand(const ServerOptions &options, ServerApp &app, PasswordInput &passwords,
                                   QTextStream &err)
{
    QString refusal;
    QString done; // the line that a terminal shows on success
    // ParseServerOptions refuses two commands at once, so the order of these branches decides
    // nothing for options that come from it.
    if (!options.database.isEmpty()) {
        refusal = UseDatabaseOption(options, app.settings(), passwords, err);
    } else if (!options.setPasswordFor.isEmpty()) {
        // An empty options.set means the enabled set, so there has to be one before the password
        // is read.
        app.accountSets().ensureEnabledSet();
        refusal = SetPasswordFromInput(app.settings(), options.set, options.setPasswordFor, passwords);
        done = u"%1的密码已设置。"_s.arg(options.setPasswordFor);
    } else if (options.firstPassword) {
        refusal = SetFirstPassword(app, passwords, err);
        done = u"超级用户有密码了。"_s;
    } else if (!options.setSmsAccount.isEmpty()) {
        app.accountSets().ensureEnabledSet();
        // The password is read as an argument of the call, so the prompt comes before
        // SetSmsAccount looks for the set.
        refusal = SetSmsAccount(app.settings(), options.set, options.setSmsAccount,
                                passwords.existing(u"短信帐号 %1 的密码："_s.arg(options.setSmsAccount)));
    } else if (!options.smsSetting.isEmpty()) {
        refusal = PutSmsGatewaySetting(app.settings(), options.smsSetting[0], options.smsSetting[1]);
    } else if (!options.statementLimit.isEmpty()) {
        refusal = app.settings().saveStatementLimit(options.statementLimit);
    } else if (!options.createSet.isEmpty()) {
        // The command line gives the code first and the name second, but create() is handed the
        // name first: --create-set 002 Shop asks for the password of Shop, then calls create()
        // with Shop, 002 and the password.
        const QString prompt = u"帐套【%1】超级用户的密码："_s.arg(options.createSet[1]);
        const QString password = passwords.chosen(prompt, &refusal);
        if (refusal.isEmpty())
            refusal = app.accountSets().create(options.createSet[1], options.createSet[0], password);
    } else if (!options.enableSet.isEmpty()) {
        refusal = app.accountSets().enable(options.enableSet);
    } else if (!options.moveSet.isEmpty()) {
        // Written on success even without a terminal, unlike `done`.
        QString moved;
        refusal = MoveSetOption(options, app, passwords, &moved);
        if (refusal.isEmpty())
            err << moved << Qt::endl;
    } else if (!options.adoptSet.isEmpty()) {
        refusal = app.accountSets().adopt(options.adoptSet);
        done = u"帐套【%1】的数据库现在属于本服务器。"_s.arg(options.adoptSet);
    } else if (!options.deleteSet.isEmpty()) {
        QString movedTo;
        refusal = app.accountSets().remove(options.deleteSet, &movedTo);
        if (refusal.isEmpty())
            err << ServerCommand() << ": " << DeletedSetText(options.deleteSet, movedTo) << Qt::endl;
    } else {
        return std::nullopt;
    }
    // A refusal goes before `done`, which some branches fill before the outcome is known.
    if (!refusal.isEmpty()) {
        err << ServerCommand() << ": " << refusal << Qt::endl;
        return 1;
    }
    if (passwords.atTerminal() && !done.isEmpty())
        err << done << Qt::endl;
    return 0;
}

} // namespace kalvo::server
