#include "client/shell/shell_windows.h"

#include "client/shell/tfflow.h"
#include "client/shell/tfmain.h"
#include "client/shell/tfworkinfo.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

namespace {

// The work chooser and the guide click the main window's own menu items.
TFmain &MainWindow(ClientContext &context)
{
    return dynamic_cast<TFmain &>(context);
}

} // namespace

void RegisterShellWindows(WindowRegistry &windows)
{
    windows.addWindow(QStringLiteral("TFworkinfo"), [](ClientContext &context, const WindowCall &call) {
        TFworkinfo chooser(MainWindow(context), context.windowParent());
        chooser.WorkMode = call.field(u"WorkMode");
        chooser.exec();
        return WindowResult{{QStringLiteral("ChosenName"), chooser.ChosenName}};
    });
    windows.addWindow(QStringLiteral("TFflow"), [](ClientContext &context, const WindowCall &) {
        TFflow guide(MainWindow(context), context.windowParent());
        guide.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
