/*
 * Connects the doors of document entry with their windows. Opening a door builds the window on the
 * stack, hands it the caller's arguments, runs it modally and returns a result once it is closed.
 * Only the document editor reports something back; the lists and TFyjc return an empty result.
 */
#include "client/documents/documents_windows.h"

#include "client/documents/tfbegininfo.h"
#include "client/documents/tfcheckinfo.h"
#include "client/documents/tfwcheck.h"
#include "client/documents/tfyjc.h"
#include "client/shell/client_context.h"
#include "client/core/document_doors.h"
#include "client/shell/window_door.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RegisterDocumentWindows(WindowRegistry &windows)
{
    AddDoor<DocumentEditor>(windows, [&windows](ClientContext &context, const DocumentEditor::Args &args) {
        EntryOpening opening{args.entryName, args.action, args.documentId, std::nullopt};
        // Without presets the optional stays empty, and the document then applies none and leaves
        // its presetApplied text empty.
        if (!args.presetValues.isEmpty())
            opening.presetValues = args.presetValues;
        TFwcheck entry(context, windows, std::move(opening), context.windowParent());
        entry.exec();
        // Read after exec has returned, while the window still exists: a document saved for the
        // first time has its id only by then.
        return DocumentEditor::Result{
            .changed = entry.changed(), .documentId = entry.documentId(), .presetApplied = entry.presetApplied()};
    });
    windows.addWindow(u"TFyjc"_s, [](ClientContext &context, const WindowCall &) {
        TFyjc closing(context, context.windowParent());
        closing.exec();
        return WindowResult();
    });
    AddDoor<DocumentList>(windows, [](ClientContext &context, const DocumentList::Args &args) {
        TFcheckinfo list(context, context.windowParent());
        // The list's arguments are plain fields and must be set before exec shows the window.
        list.ListMode = args.listMode;
        list.DateFrom = args.dateFrom;
        list.DateTo = args.dateTo;
        list.DocKind = args.docKind;
        list.exec();
        return DocumentList::Result();
    });
    AddDoor<OpeningList>(windows, [&windows](ClientContext &context, const OpeningList::Args &args) {
        TFbegininfo opening(context, windows, context.windowParent());
        opening.OpeningKind = args.openingKind;
        opening.exec();
        return OpeningList::Result();
    });
}

} // namespace kalvo::client
