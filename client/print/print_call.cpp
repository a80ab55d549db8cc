#include "client/print/print_call.h"

#include "client/print/print_output.h"
#include "client/print/tfprintset.h"
#include "client/shell/client_settings.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

PrintContext ContextOf(TFmain &main, PrintOutput &output)
{
    return {main.data().Dbsetdata(), main.data().Dbywdata(), main.login().WorkDate, output};
}

ItemNameAsker NameAskerOf(TFmain &main)
{
    return [&main] { return main.ShowDialog(u"打印项目名称"_s).value(0); };
}

} // namespace

bool ShowPrintDialog(TFmain &main, const PrintCall &call, QWidget *parent)
{
    EngineOutput output(main.settings());
    TFprintset dialog(ContextOf(main, output), call, NameAskerOf(main), parent);
    output.previewOver(&dialog);
    dialog.exec();
    return dialog.Printed();
}

bool PrintAtOnce(TFmain &main, const PrintCall &call)
{
    EngineOutput output(main.settings());
    output.previewOver(&main);
    TFprintset dialog(ContextOf(main, output), call, NameAskerOf(main), &main);
    dialog.FormShow();
    dialog.SpeedButton11Click();
    dialog.close();
    return dialog.Printed();
}

} // namespace kalvo::client
