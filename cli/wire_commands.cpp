// "wire": builds the record and list texts that Iglasses methods take, with
// the same escaping as the programs, so scripts can pass any text safely.

#include "cli/command.h"
#include "common/wire_lists.h"

using namespace Qt::StringLiterals;

namespace kalvo::cli {
namespace {

// Takes the kind from the first argument and builds the text from the rest. Each kind that
// succeeds prints and returns at once, so whatever reaches the end is a wrong command line.
int RunWire(const GlobalOptions &, const QStringList &args, Io &io)
{
    // Without arguments, value(0) is an empty text and mid(1) an empty list, so a bare "wire" ends
    // in the last message.
    const QString kind = args.value(0);
    const QStringList rest = args.mid(1);
    if (kind == u"pipe") {
        io.out << WritePipeList(rest) << Qt::endl;
        return kExitOk;
    }
    if (kind == u"lines") {
        DetailLineList lines;
        // Each argument is itself a whole record in wire form, parsed here and written anew as one
        // line of the list.
        for (const QString &fields : rest)
            lines.append(FieldValueList::fromWire(fields));
        io.out << WriteDetailLineList(lines) << Qt::endl;
        return kExitOk;
    }
    // The even count keeps rest[i + 1] in range. `fields a 1 b` leaves three items and falls
    // through to the message on pairs.
    if ((kind == u"fields" || kind == u"names") && rest.size() % 2 == 0) {
        if (kind == u"fields") {
            FieldValueList list;
            for (qsizetype i = 0; i < rest.size(); i += 2)
                list.append(rest[i], rest[i + 1]);
            io.out << list.toWire() << Qt::endl;
        } else {
            NameValueList list;
            for (qsizetype i = 0; i < rest.size(); i += 2)
                list.append(rest[i], rest[i + 1]);
            io.out << list.toWire() << Qt::endl;
        }
        return kExitOk;
    }
    if (kind == u"fields" || kind == u"names")
        return WrongCommandLine(io, u"%1 后面要有成对的名称和值。"_s.arg(kind), u"wire"_s);
    return WrongCommandLine(io, u"wire 后面要有 fields、names、pipe 或 lines。"_s, u"wire"_s);
}

} // namespace

QList<Command> WireCommands()
{
    return {{u"wire"_s, u"fields|names NAME VALUE … | pipe ITEM … | lines FIELDS …"_s,
             u"按通讯格式转义，打印记录或列表的文字"_s, RunWire}};
}

} // namespace kalvo::cli
