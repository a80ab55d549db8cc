#include "client/core/print_doors.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

WindowCall ColumnSettings::callOf(const Args &args)
{
    return {kWindow, SetFields({{u"SetKind"_s, args.setKind},
                                {u"SetName"_s, args.setName},
                                {u"QueryPart"_s, args.queryPart},
                                {u"EntryPart"_s, args.entryPart}})};
}

ColumnSettings::Args ColumnSettings::argsOf(const WindowCall &call)
{
    return {.setKind = call.field(u"SetKind"),
            .setName = call.field(u"SetName"),
            .queryPart = call.field(u"QueryPart"),
            .entryPart = call.field(u"EntryPart")};
}

WindowResult ColumnSettings::fieldsOf(const Result &result)
{
    return {{u"Changed"_s, FlagField(result.changed)}};
}

ColumnSettings::Result ColumnSettings::resultOf(const WindowResult &fields)
{
    return {FlagOf(fields, u"Changed"_s)};
}

} // namespace kalvo::client
