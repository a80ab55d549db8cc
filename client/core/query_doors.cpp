#include "client/core/query_doors.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

WindowCall QueryForm::callOf(const Args &args)
{
    return {
        kWindow,
        SetFields({{u"QueryKind"_s, args.kind}, {u"QueryPreset"_s, args.preset}, {u"Memo1"_s, args.customCondition}})};
}

QueryForm::Args QueryForm::argsOf(const WindowCall &call)
{
    return {.kind = call.field(u"QueryKind"),
            .preset = call.field(u"QueryPreset"),
            .customCondition = call.field(u"Memo1")};
}

WindowCall DetailList::callOf(const Args &args)
{
    return {kWindow, SetFields({{u"DetailKind"_s, args.kind},
                                {u"DetailWhere"_s, args.where},
                                {u"PriceBasis"_s, args.priceBasis},
                                {u"GoodsId"_s, args.goodsId}})};
}

DetailList::Args DetailList::argsOf(const WindowCall &call)
{
    return {.kind = call.field(u"DetailKind"),
            .where = call.field(u"DetailWhere"),
            .priceBasis = call.field(u"PriceBasis"),
            .goodsId = call.field(u"GoodsId")};
}

} // namespace kalvo::client
