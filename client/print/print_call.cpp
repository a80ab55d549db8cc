/*
 * Sets up the print dialog with its output and runs it either interactively or unattended. Both
 * ways end by asking the dialog whether anything was printed.
 */
#include "client/print/print_call.h"

#include "client/print/print_output.h"
#include "client/print/tfprintset.h"
#include "client/shell/client_context.h"
#include "client/shell/client_settings.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

PrintContext ContextOf(ClientContext &context, PrintOutput &output)
{
    return {context.settingsDatabase(), context.scratchDatabase(), context.login().WorkDate, output};
}

ItemNameAsker NameAskerOf(ClientContext &context)
{
    return [&context] { return context.ShowDialog(u"打印项目名称"_s).value(0); };
}

} // namespace

bool ShowPrintDialog(ClientContext &context, const PrintCall &call, QWidget *parent)
{
    // Declared before the dialog, which keeps a reference to it, so it is also destroyed after the
    // dialog.
    EngineOutput output(context.settings());
    TFprintset dialog(ContextOf(context, output), call, NameAskerOf(context), parent);
    output.previewOver(&dialog);
    dialog.exec();
    return dialog.Printed();
}

bool PrintAtOnce(ClientContext &context, const PrintCall &call, QWidget *parent)
{
    EngineOutput output(context.settings());
    output.previewOver(parent);
    TFprintset dialog(ContextOf(context, output), call, NameAskerOf(context), parent);
    // The dialog is not executed here, so its show handler is called by hand before the button's
    // handler.
    dialog.FormShow();
    dialog.SpeedButton11Click();
    dialog.close();
    return dialog.Printed();
}

} // namespace kalvo::client
