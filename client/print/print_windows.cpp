/*
 * Registers two windows; each call builds its dialog as a local object, runs it with `exec()` and
 * destroys it on return.
 */
#include "client/print/print_windows.h"

#include "client/print/tfset.h"
#include "client/print/tfsystemset.h"
#include "client/shell/client_context.h"
#include "client/core/print_doors.h"
#include "client/shell/window_door.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void RegisterPrintWindows(WindowRegistry &windows)
{
    AddDoor<ColumnSettings>(windows, [](ClientContext &context, const ColumnSettings::Args &args) {
        TFset settings(context.settingsDatabase(), context.windowParent());
        // The arguments go in before `exec()`, and `Changed` is read after it, while `settings`
        // still exists.
        settings.SetKind = args.setKind;
        settings.SetName = args.setName;
        settings.QueryPart = args.queryPart;
        settings.EntryPart = args.entryPart;
        settings.exec();
        return ColumnSettings::Result{settings.Changed};
    });
    // This editor takes nothing from the call and answers an empty result.
    windows.addWindow(u"TFsystemset"_s, [](ClientContext &context, const WindowCall &) {
        TFsystemset editor(context.settingsDatabase(), context.scratchDatabase(), context.windowParent());
        editor.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
