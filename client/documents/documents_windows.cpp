#include "client/documents/documents_windows.h"

#include "client/documents/tfbegininfo.h"
#include "client/documents/tfcheckinfo.h"
#include "client/documents/tfwcheck.h"
#include "client/documents/tfyjc.h"
#include "client/shell/client_context.h"
#include "common/wire_lists.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RegisterDocumentWindows(WindowRegistry &windows)
{
    windows.addWindow(u"TFwcheck"_s, [&windows](ClientContext &context, const WindowCall &call) {
        EntryOpening opening{call.field(u"EntryName"), call.field(u"EntryAction"),
                             call.field(u"DocumentId").toLongLong(), std::nullopt};
        if (const QString presets = call.field(u"PresetValues"); !presets.isEmpty())
            opening.presetValues = ReadPipeList(presets);
        TFwcheck entry(context, windows, std::move(opening), context.windowParent());
        entry.exec();
        return WindowResult{{u"Changed"_s, entry.changed() ? u"true"_s : u"false"_s},
                            {u"DocumentId"_s, QString::number(entry.documentId())},
                            {u"PresetApplied"_s, entry.presetApplied()}};
    });
    windows.addWindow(u"TFyjc"_s, [](ClientContext &context, const WindowCall &) {
        TFyjc closing(context, context.windowParent());
        closing.exec();
        return WindowResult();
    });
    windows.addWindow(u"TFcheckinfo"_s, [](ClientContext &context, const WindowCall &call) {
        TFcheckinfo list(context, context.windowParent());
        list.ListMode = call.field(u"ListMode");
        list.DateFrom = call.field(u"DateFrom");
        list.DateTo = call.field(u"DateTo");
        list.DocKind = call.field(u"DocKind");
        list.exec();
        return WindowResult();
    });
    windows.addWindow(u"TFbegininfo"_s, [&windows](ClientContext &context, const WindowCall &call) {
        TFbegininfo opening(context, windows, context.windowParent());
        opening.OpeningKind = call.field(u"OpeningKind");
        opening.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
