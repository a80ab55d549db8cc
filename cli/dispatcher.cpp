/*
 * Reads the global options that stand before the command's name, then hands the remaining words to
 * that command's run function. The first word without a leading "--" ends the options, so even
 * "-h" is looked up as a command. A wrong option or name answers kExitUsage before a command has
 * started. Help, usage texts and lookup all read the same table, joined anew from the areas' lists
 * on each use.
 */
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
    to << u"用法：kalvo-cli [--host ADDR] [--port N] [--user NAME] [--set CODE|NAME] [--password-stdin]\n"
          "                 [--trust-cert FILE] [--date YYYY-MM-DD] [--expect TEXT] 命令 …\n\n"
          "密码取自环境变量 KALVO_PASSWORD；有 --password-stdin 时取自标准输入的第一行，\n"
          "在终端里会提示输入，输入的密码不显示。\n\n命令：\n"_s;
    for (const Command &c : AllCommands())
        to << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
    to << u"\ncall 可以调用的服务器方法（方法名，然后是它的参数）：\n"_s;
    for (const MethodContract &method : IglassesContract())
        to << "  " << method.name << '(' << method.arguments.join(u", "_s) << ")  " << method.arguments.size()
           << (method.access.caller == MethodAccess::Caller::Anyone ? u"（登录之前也可以调用）"_s : QString()) << '\n';
    to << u"\n退出码：0 完成；1 失败（call：回答不是 --expect 给的文字）；\n"
          "2 连接或登录失败；64 命令行不对；75 服务器忙，没有检查登录：请稍后再试\n"_s;
    to.flush();
}

// Takes the value of an option that needs one; answers false when it is missing.
bool TakeValue(const QStringList &args, qsizetype &i, QString &value)
{
    if (i + 1 >= args.size())
        return false;
    // Leaves `i` on the value, so the caller's ++i goes on to the next word: with --user a call,
    // `i` goes from 0 to 1 here and the loop then reads call at 2. The value is taken whatever it
    // looks like, even when it starts with "--".
    value = args[++i];
    return true;
}

// The global options that take a value.
const QStringList kValuedOptions = {u"--host"_s,   u"--port"_s,       u"--user"_s, u"--set"_s,
                                    u"--expect"_s, u"--trust-cert"_s, u"--date"_s};

} // namespace

int WrongCommandLine(Io &io, const QString &why, const QString &command)
{
    io.err << "kalvo-cli: " << why;
    for (const Command &c : AllCommands())
        if (c.name == command)
            io.err << u"用法：kalvo-cli %1 %2"_s.arg(command, c.usage);
    if (command.isEmpty())
        io.err << u"全部选项和命令见 kalvo-cli --help。"_s;
    io.err << Qt::endl;
    return kExitUsage;
}

int WrongOption(Io &io, const QString &option, const QStringList &valued, const QString &command)
{
    // An option in `valued` gets here when its value could not be taken, so a last --port is told
    // as lacking its value and --prot as unknown.
    const QString why = valued.contains(option) ? u"选项 %1 缺少参数。"_s : u"不认识的选项 %1。"_s;
    return WrongCommandLine(io, why.arg(option), command);
}

bool ReadWorkDate(const QString &text, GlobalOptions &options, Io &io)
{
    if (!IsBusinessDate(text)) {
        WrongCommandLine(io, u"--date %1 不是日历上的日期（yyyy-mm-dd）。"_s.arg(text));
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
        // Help is answered at once: options after it are not looked at, while a wrong one before
        // it has already ended the run.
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
            // The range is checked before the cast to 16 bits, which would turn 70000 into 4464.
            const auto port = ParseWireInteger(value);
            if (!port || *port <= 0 || *port > 65535)
                return WrongCommandLine(io, u"端口号 %1 不对，应为1到65535。"_s.arg(value));
            options.port = static_cast<quint16>(*port);
        } else {
            return WrongOption(io, a, kValuedOptions);
        }
    }
    if (i >= arguments.size())
        return WrongCommandLine(io, u"没有给出命令。"_s);
    const QString name = arguments[i];
    // The command gets only the words after its name and parses its own options from them: in
    // --user a call m x, `i` is 2 and the command gets m and x.
    for (const Command &c : AllCommands())
        if (c.name == name)
            return c.run(options, arguments.mid(i + 1), io);
    return WrongCommandLine(io, u"不认识的命令 %1。"_s.arg(name));
}

} // namespace kalvo::cli
