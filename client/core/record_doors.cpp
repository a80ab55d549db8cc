#include "client/core/record_doors.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

WindowCall RecordEditor::callOf(const Args &args)
{
    return {kWindow, SetFields({{u"EntryName"_s, args.entryName},
                                {u"EntryAction"_s, args.action},
                                {u"RecordId"_s, IdField(args.recordId)},
                                {u"CustomerInfo"_s, args.customerInfo},
                                {u"PayYear"_s, args.payYear},
                                {u"PayMonth"_s, args.payMonth}})};
}

RecordEditor::Args RecordEditor::argsOf(const WindowCall &call)
{
    return {.entryName = call.field(u"EntryName"),
            .action = call.field(u"EntryAction"),
            .recordId = call.field(u"RecordId").toLongLong(),
            .customerInfo = call.field(u"CustomerInfo"),
            .payYear = call.field(u"PayYear"),
            .payMonth = call.field(u"PayMonth")};
}

WindowResult RecordEditor::fieldsOf(const Result &result)
{
    return {{u"Saved"_s, FlagField(result.saved)},
            {u"RecordId"_s, QString::number(result.recordId)},
            {u"SavedIds"_s, IdsField(result.savedIds)}};
}

RecordEditor::Result RecordEditor::resultOf(const WindowResult &fields)
{
    return {.saved = FlagOf(fields, u"Saved"_s),
            .recordId = fields.value(u"RecordId"_s).toLongLong(),
            .savedIds = IdsOf(fields.value(u"SavedIds"_s))};
}

WindowCall RecordList::callOf(const Args &args)
{
    return {kWindow, SetFields({{u"BaseKind"_s, args.baseKind},
                                {u"CustomerInfo"_s, args.customerInfo},
                                {u"PayYear"_s, args.payYear},
                                {u"PayMonth"_s, args.payMonth}})};
}

RecordList::Args RecordList::argsOf(const WindowCall &call)
{
    return {.baseKind = call.field(u"BaseKind"),
            .customerInfo = call.field(u"CustomerInfo"),
            .payYear = call.field(u"PayYear"),
            .payMonth = call.field(u"PayMonth")};
}

} // namespace kalvo::client
