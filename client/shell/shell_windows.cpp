#include "client/shell/shell_windows.h"

#include "client/shell/tfflow.h"
#include "client/shell/tfmain.h"
#include "client/shell/tfworkinfo.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

void RegisterShellWindows(WindowRegistry &windows)
{
    windows.addWindow(QStringLiteral("TFworkinfo"), [](TFmain &main, const WindowCall &call) {
        TFworkinfo chooser(main, &main);
        chooser.WorkMode = call.field(u"WorkMode");
        chooser.exec();
        return WindowResult{{QStringLiteral("ChosenName"), chooser.ChosenName}};
    });
    windows.addWindow(QStringLiteral("TFflow"), [](TFmain &main, const WindowCall &) {
        TFflow guide(main, &main);
        guide.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
