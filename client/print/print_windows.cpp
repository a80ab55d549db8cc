#include "client/print/print_windows.h"

#include "client/print/tfset.h"
#include "client/print/tfsystemset.h"
#include "client/shell/client_context.h"
#include "client/shell/window_registry.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void RegisterPrintWindows(WindowRegistry &windows)
{
    windows.addWindow(u"TFset"_s, [](ClientContext &context, const WindowCall &call) {
        TFset settings(context.settingsDatabase(), context.windowParent());
        settings.SetKind = call.field(u"SetKind");
        settings.SetName = call.field(u"SetName");
        settings.QueryPart = call.field(u"QueryPart");
        settings.EntryPart = call.field(u"EntryPart");
        settings.exec();
        return WindowResult{{u"Changed"_s, settings.Changed ? u"true"_s : u"false"_s}};
    });
    windows.addWindow(u"TFsystemset"_s, [](ClientContext &context, const WindowCall &) {
        TFsystemset editor(context.settingsDatabase(), context.scratchDatabase(), context.windowParent());
        editor.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
