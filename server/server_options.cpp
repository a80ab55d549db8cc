/*
 * Turns the command line into a ServerOptions, or into one text that says why it is refused. The
 * tables map each option to the member it fills and so also tell how many values follow it.
 * ParseServerOptions walks the arguments once, letting ValueCount size each option and Take check
 * and store its values, and then has CombinationRefusal judge the whole, since options may come in
 * any order. An option added to a table must also be listed in kCommands if it is an
 * administration command, or the rule of one command at a time misses it.
 */
#include "server/server_options.h"

#include "common/wire_number.h"
#include "server/settings/server_command.h"
#include "server/settings/server_settings.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The options by the values they take; --port, --db-port, --database and
// --to take one value that is checked.
const QHash<QString, bool ServerOptions::*> kFlags = {
    {u"--help"_s, &ServerOptions::help},
    {u"--headless"_s, &ServerOptions::headless},
    {u"--first-password"_s, &ServerOptions::firstPassword},
};
// An entry here is enough for a plain text option: ValueCount and Take both work from the table.
// --statement-limit is listed for its count and its member, but Take handles it earlier because
// its value is checked.
const QHash<QString, QString ServerOptions::*> kTexts = {
    {u"--data-dir"_s, &ServerOptions::dataFolder},
    {u"--sms-fake"_s, &ServerOptions::smsFake},
    {u"--set-password"_s, &ServerOptions::setPasswordFor},
    {u"--set"_s, &ServerOptions::set},
    {u"--enable-set"_s, &ServerOptions::enableSet},
    {u"--delete-set"_s, &ServerOptions::deleteSet},
    {u"--adopt-set"_s, &ServerOptions::adoptSet},
    {u"--db-host"_s, &ServerOptions::databaseHost},
    {u"--db-user"_s, &ServerOptions::databaseUser},
    {u"--set-sms-account"_s, &ServerOptions::setSmsAccount},
    {u"--statement-limit"_s, &ServerOptions::statementLimit},
    {u"--move-set"_s, &ServerOptions::moveSet},
};
// The two values are kept in the order typed, and RunAdminCommand reads them by index: for
// --create-set the code is [0] and the name [1].
const QHash<QString, QStringList ServerOptions::*> kPairs = {
    {u"--create-set"_s, &ServerOptions::createSet},
    {u"--sms-setting"_s, &ServerOptions::smsSetting},
};
// These names give ValueCount its answer and nothing more; each needs a branch of its own in Take,
// whose last branch treats whatever is left as a port.
const QStringList kChecked = {u"--port"_s, u"--db-port"_s, u"--database"_s, u"--to"_s};

// The administration commands: each does its work and ends, one at a time.
const QStringList kCommands = {
    u"--set-password"_s,    u"--first-password"_s,  u"--create-set"_s, u"--enable-set"_s,
    u"--delete-set"_s,      u"--adopt-set"_s,       u"--database"_s,   u"--sms-setting"_s,
    u"--set-sms-account"_s, u"--statement-limit"_s, u"--move-set"_s,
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

// Accepts 1 to 65535: 7211 passes, while 0, 65536 and text that is no integer give nullopt. The
// upper bound is what lets Take cast the result to quint16 without loss.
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
    // The order of the branches matters: --statement-limit is also in kTexts, so it has to be
    // caught before that table or its value would be stored unchecked. A refused value may already
    // be in `options`, which is harmless because the parser then drops the whole object.
    if (kFlags.contains(option)) {
        options.*kFlags.value(option) = true;
    } else if (option == u"--statement-limit") {
        options.statementLimit = values[0];
        return StatementLimitRefusal(values[0]);
    } else if (kTexts.contains(option)) {
        options.*kTexts.value(option) = values[0];
    } else if (kPairs.contains(option)) {
        options.*kPairs.value(option) = values;
    } else if (option == u"--database" || option == u"--to") {
        // A reference to the member to fill, so one check serves both options. The value is stored
        // in lower case: PostgreSQL becomes postgresql, the spelling that later comparisons
        // expect.
        QString &engine = option == u"--database" ? options.database : options.moveTo;
        engine = values[0].toLower();
        if (engine != u"sqlite" && engine != u"postgresql")
            return u"%1 只能是 sqlite 或 postgresql。"_s.arg(option);
    } else {
        // What is left is --port or --db-port.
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
    // Repeating a command counts too: --enable-set A --enable-set B gives two entries and is
    // refused.
    if (commands.size() > 1)
        return u"一次只能做一个管理命令，这里有 %1。"_s.arg(commands.join(u"、"_s));
    if (!options.set.isEmpty() && options.setPasswordFor.isEmpty() && options.setSmsAccount.isEmpty())
        return u"--set 只能和 --set-password 或 --set-sms-account 一起用。"_s;
    // True when exactly one of the two was given; both or neither pass.
    if (options.moveSet.isEmpty() != options.moveTo.isEmpty())
        return u"--move-set 和 --to 要一起用。"_s;
    const bool postgresql = options.database == u"postgresql";
    // Any one of the three counts as naming a server, so a lone --db-port is caught by the rules
    // below.
    const bool namesServer = !options.databaseHost.isEmpty() || options.databasePort || !options.databaseUser.isEmpty();
    // A move needs both host and user, or no server at all: --db-port 5433 alone is refused, and
    // so is --db-host without --db-user. It returns here because the rules after it are about
    // --database and would refuse the server options of a move.
    if (!options.moveSet.isEmpty()) {
        if (namesServer && (options.databaseHost.isEmpty() || options.databaseUser.isEmpty()))
            return u"--move-set 用 --db-host 和 --db-user 一起说明PostgreSQL服务器。"_s;
        return {};
    }
    // This also refuses --database sqlite together with --db-host, as SQLite has no server to
    // name.
    if (!postgresql && namesServer)
        return u"--db-host、--db-port 和 --db-user 只能和 --database postgresql 或 --move-set 一起用。"_s;
    if (postgresql && (options.databaseHost.isEmpty() || options.databaseUser.isEmpty()))
        return u"--database postgresql 还要 --db-host 和 --db-user。"_s;
    return {};
}

} // namespace

// The text repeats defaults such as port 7211 and 30 seconds as plain words, so a changed default
// has to be changed here as well. The %1 in the first line becomes the command's name; another %
// followed by a digit in the text would be read as a marker too.
QString ServerUsage()
{
    return u"用法：%1 [选项 …]\n"
           "\n"
           "提供服务（不给管理命令时）：\n"
           "  --data-dir DIR        数据文件夹（不给时用 $KALVO_DATA_DIR，再不给用程序文件夹旁边的 ../data；\n"
           "                        软件包安装的服务器一定要给，系统服务的是 /var/lib/kalvo/data）\n"
           "  --port N              客户端连接的端口（7211）\n"
           "  --headless            不显示窗口，日志写到标准错误（没有显示器时也这样）\n"
           "  --sms-fake FILE       不发短信，把每次对短信网关的调用记到 FILE（测试用）\n"
           "\n"
           "管理命令（做完就结束，一次一个；密码从标准输入读）：\n"
           "  --set-password NAME [--set CODE|NAME]\n"
           "                        设置启用的帐套（或指定的帐套）里操作员 NAME 的密码\n"
           "                        （在终端里不回显地输入，输入两次）\n"
           "  --first-password      启用的帐套的超级用户还没有密码时设置它；在终端里一直问到设置好为止\n"
           "  --create-set CODE NAME\n"
           "                        建立帐套；它的超级用户密码从标准输入读\n"
           "  --enable-set CODE|NAME\n"
           "                        从现在起新的连接打开这个帐套（已经打开的连接不变）\n"
           "  --delete-set CODE|NAME\n"
           "                        删除帐套，把它的数据库移到 ../autobackup\n"
           "  --adopt-set CODE|NAME\n"
           "                        PostgreSQL：把帐套的数据库标为本安装的，让本服务器使用它（别的安装建立的，\n"
           "                        或者复制来的、没有 installation-id 的数据文件夹的）；先停掉别的服务器\n"
           "  --sms-setting KEY VALUE\n"
           "                        怎样连接短信网关；KEY：host（主机）、address（服务地址，默认\n"
           "                        http://HOST:7001/MessageSecretry；请用 https）、sender（发送号码）、\n"
           "                        fixed8、fixed3（网关的固定值）\n"
           "  --set-sms-account USER [--set CODE|NAME]\n"
           "                        启用的帐套（或指定的帐套）的短信帐号；密码从标准输入读，加密保存\n"
           "  --statement-limit SECONDS\n"
           "                        客户端发来的语句最多运行多少秒，超过时服务器停止并撤销它\n"
           "                        （30；可以有小数；新的连接使用新值）\n"
           "  --database sqlite     帐套保存在数据文件夹里的 SQLite 文件中\n"
           "  --database postgresql --db-host H [--db-port P] --db-user U\n"
           "                        帐套保存在 PostgreSQL 服务器上（角色的密码从标准输入读，角色要有\n"
           "                        CREATEDB 和 CREATEROLE 权限）；先试连接，连得上才保存\n"
           "  --move-set CODE|NAME --to postgresql|sqlite [--db-host H [--db-port P] --db-user U]\n"
           "                        没有服务器使用数据文件夹时，把帐套连同全部帐目搬到另一种数据库；PostgreSQL\n"
           "                        用指定的服务器（角色的密码从标准输入读），不指定时用保存的。目标已经存在时\n"
           "                        不搬；搬完检查（行数、帐目），像 --delete-set 一样把原来的数据库移开；\n"
           "                        全部帐套搬完后服务器改用那种数据库\n"
           "  --help                显示这些说明\n"_s.arg(ServerCommand());
}

// `arguments` must not contain the program's own name, which would be refused as an unknown
// option. `error` must not be null: it is written on success too, then with an empty text. When a
// plain text option is repeated, the last value stands.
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
        // The last value sits at i + count and must lie inside the list. For --create-set 002
        // alone, 0 + 2 >= 2 is refused; with a name after it, 0 + 2 >= 3 is false and it passes. A
        // flag has count 0 and cannot fail here.
        if (i + *count >= arguments.size()) {
            *error = u"选项 %1 缺少参数。"_s.arg(option);
            return std::nullopt;
        }
        if (kCommands.contains(option))
            commands << option;
        // Values are taken as they stand, even one that begins with two dashes.
        const QStringList values = arguments.mid(i + 1, *count);
        // Skips the values, and the loop's ++i then moves to the next option: from 0 with two
        // values to 2, then 3.
        i += *count;
        if (const QString refusal = Take(option, values, options); !refusal.isEmpty()) {
            *error = refusal;
            return std::nullopt;
        }
    }
    *error = CombinationRefusal(options, commands);
    if (!error->isEmpty())
        return std::nullopt;
    // value(0) gives an empty text when there is no command, where commands[0] would be out of
    // range.
    options.command = commands.value(0);
    return options;
}

} // namespace kalvo::server
