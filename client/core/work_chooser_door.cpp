/*
 * Translates the work chooser's typed arguments and result to and from named string fields. Writer
 * and reader must agree on the field name, because an unknown name reads as empty text.
 */
#include "client/core/work_chooser_door.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

WindowCall WorkChooser::callOf(const Args &args)
{
    return {kWindow, SetFields({{u"WorkMode"_s, args.workMode}})};
}

WorkChooser::Args WorkChooser::argsOf(const WindowCall &call)
{
    return {call.field(u"WorkMode")};
}

WindowResult WorkChooser::fieldsOf(const Result &result)
{
    return {{u"ChosenName"_s, result.chosenName}};
}

WorkChooser::Result WorkChooser::resultOf(const WindowResult &fields)
{
    return {fields.value(u"ChosenName"_s)};
}

} // namespace kalvo::client
