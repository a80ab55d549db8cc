/*
 * Carries the choosers' arguments and results through a registry that knows only named text
 * fields. The caller's side packs arguments with callOf, the window unpacks them with argsOf,
 * packs its answer with fieldsOf, and the caller unpacks that with resultOf. Each pair must agree
 * on the field names and on how a list, a flag or rows are written as text, so a change to one
 * function needs the same change in its partner.
 */
#include "client/core/chooser_doors.h"

#include "client/core/door_fields.h"
#include "client/core/window_rows.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

WindowCall RecordChooser::callOf(const Args &args)
{
    return {kWindow, SetFields({{u"ChooseMode"_s, args.chooseMode},
                                {u"Caption"_s, args.caption},
                                {u"SelectorUse"_s, args.selectorUse},
                                {u"Filter"_s, args.filter},
                                {u"ChooseParam"_s, args.chooseParam},
                                {u"GoodsId"_s, args.goodsId},
                                {u"StoreId"_s, args.storeId},
                                {u"PartnerClasses"_s, args.partnerClasses.join(u',')}})};
}

RecordChooser::Args RecordChooser::argsOf(const WindowCall &call)
{
    // Designated initializers must follow the order in which Args declares its members, which
    // differs from the order of the fields in callOf.
    return {.chooseMode = call.field(u"ChooseMode"),
            .filter = call.field(u"Filter"),
            .chooseParam = call.field(u"ChooseParam"),
            .selectorUse = call.field(u"SelectorUse"),
            .goodsId = call.field(u"GoodsId"),
            .storeId = call.field(u"StoreId"),
            .caption = call.field(u"Caption"),
            .partnerClasses = call.field(u"PartnerClasses").split(u',', Qt::SkipEmptyParts)};
}

WindowResult RecordChooser::fieldsOf(const Result &result)
{
    return {{u"Selected"_s, FlagField(result.selected)},
            {u"ChosenRows"_s, RowsAsJson(result.rows)},
            {u"name"_s, result.name},
            {u"pvalue"_s, result.pvalue},
            {u"ChosenPrice"_s, result.price},
            {u"CheckedIds"_s, result.checkedIds.join(u',')},
            {u"Filter"_s, result.filter}};
}

RecordChooser::Result RecordChooser::resultOf(const WindowResult &fields)
{
    // The ids in CheckedIds keep their tick order through join and split, and no ticks come back
    // as an empty list.
    return {.selected = FlagOf(fields, u"Selected"_s),
            .rows = RowsFromJson(fields.value(u"ChosenRows"_s)),
            .name = fields.value(u"name"_s),
            .pvalue = fields.value(u"pvalue"_s),
            .price = fields.value(u"ChosenPrice"_s),
            .checkedIds = fields.value(u"CheckedIds"_s).split(u',', Qt::SkipEmptyParts),
            .filter = fields.value(u"Filter"_s)};
}

WindowCall ClassChooser::callOf(const Args &args)
{
    return {kWindow, {{u"ClassKind"_s, args.classKind}}};
}

ClassChooser::Args ClassChooser::argsOf(const WindowCall &call)
{
    return {call.field(u"ClassKind")};
}

WindowResult ClassChooser::fieldsOf(const Result &result)
{
    return {{u"Selected"_s, FlagField(result.selected)}, {u"ChosenPath"_s, result.path}};
}

ClassChooser::Result ClassChooser::resultOf(const WindowResult &fields)
{
    // Test `selected`, not `path`, to learn whether a choice was made, since a chosen path may be
    // empty.
    return {.selected = FlagOf(fields, u"Selected"_s), .path = fields.value(u"ChosenPath"_s)};
}

} // namespace kalvo::client
