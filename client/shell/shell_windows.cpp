/*
 * Registers the openers of the work chooser and the operation guide. Each opener makes its dialog
 * on the stack, runs it with exec() and returns when it closes: the chooser with the chosen name,
 * the guide with an empty result.
 */
#include "client/shell/shell_windows.h"

#include "client/shell/tfflow.h"
#include "client/shell/tfmain.h"
#include "client/shell/tfworkinfo.h"
#include "client/shell/window_door.h"
#include "client/core/work_chooser_door.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

namespace {

// The work chooser and the guide click the main window's own menu items.
TFmain &MainWindow(ClientContext &context)
{
    // The cast to a reference throws std::bad_cast if the context is not the main window, so these
    // windows can be opened only from there.
    return dynamic_cast<TFmain &>(context);
}

} // namespace

void RegisterShellWindows(WindowRegistry &windows)
{
    AddDoor<WorkChooser>(windows, [](ClientContext &context, const WorkChooser::Args &args) {
        TFworkinfo chooser(MainWindow(context), context.windowParent());
        chooser.WorkMode = args.workMode;
        chooser.exec();
        return WorkChooser::Result{chooser.ChosenName};
    });
    windows.addWindow(u"TFflow"_s, [](ClientContext &context, const WindowCall &) {
        TFflow guide(MainWindow(context), context.windowParent());
        guide.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
