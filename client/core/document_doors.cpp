/*
 * Converts the typed arguments and results of three windows to the registry's string fields and
 * back. callOf and argsOf are a pair for the way in, fieldsOf and resultOf for the way out. The
 * two halves of a pair must use the same field names and spellings, since a mismatch is not
 * reported but reads back as a default.
 */
#include "client/core/document_doors.h"

#include "common/wire_lists.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kPresetApplied = u"ok"_s;

} // namespace

WindowCall DocumentEditor::callOf(const Args &args)
{
    // SetFields leaves out what is empty, so a new document with id 0 has no "DocumentId" field at
    // all.
    return {kWindow, SetFields({{u"EntryName"_s, args.entryName},
                                {u"EntryAction"_s, args.action},
                                {u"DocumentId"_s, IdField(args.documentId)},
                                {u"PresetValues"_s, WritePipeList(args.presetValues)}})};
}

DocumentEditor::Args DocumentEditor::argsOf(const WindowCall &call)
{
    // A text that is no number becomes id 0, the same as no document.
    return {.entryName = call.field(u"EntryName"),
            .action = call.field(u"EntryAction"),
            .documentId = call.field(u"DocumentId").toLongLong(),
            .presetValues = ReadPipeList(call.field(u"PresetValues"))};
}

WindowResult DocumentEditor::fieldsOf(const Result &result)
{
    // All three fields are written even when empty or zero, unlike those of a call.
    return {{u"Changed"_s, FlagField(result.changed)},
            {u"DocumentId"_s, QString::number(result.documentId)},
            {u"PresetApplied"_s, result.presetApplied ? kPresetApplied : QString()}};
}

DocumentEditor::Result DocumentEditor::resultOf(const WindowResult &fields)
{
    return {.changed = FlagOf(fields, u"Changed"_s),
            .documentId = fields.value(u"DocumentId"_s).toLongLong(),
            .presetApplied = fields.value(u"PresetApplied"_s) == kPresetApplied};
}

WindowCall DocumentList::callOf(const Args &args)
{
    // The order here differs from that of Args, which is harmless because argsOf reads by name.
    return {kWindow, SetFields({{u"DateFrom"_s, args.dateFrom},
                                {u"DateTo"_s, args.dateTo},
                                {u"ListMode"_s, args.listMode},
                                {u"DocKind"_s, args.docKind}})};
}

DocumentList::Args DocumentList::argsOf(const WindowCall &call)
{
    return {.listMode = call.field(u"ListMode"),
            .dateFrom = call.field(u"DateFrom"),
            .dateTo = call.field(u"DateTo"),
            .docKind = call.field(u"DocKind")};
}

WindowCall OpeningList::callOf(const Args &args)
{
    return {kWindow, SetFields({{u"OpeningKind"_s, args.openingKind}})};
}

OpeningList::Args OpeningList::argsOf(const WindowCall &call)
{
    return {call.field(u"OpeningKind")};
}

} // namespace kalvo::client
