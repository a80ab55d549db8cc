#include "client/masterdata/masterdata_windows.h"

#include "client/masterdata/tfcchoose.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RegisterMasterDataWindows(WindowRegistry &windows)
{
    windows.addWindow(u"TFcchoose"_s, [](TFmain &main, const WindowCall &call) {
        TFcchoose chooser(main.data(), &main);
        chooser.ClassKind = call.field(u"ClassKind");
        chooser.exec();
        return WindowResult{{u"Selected"_s, chooser.Selected ? u"true"_s : u"false"_s},
                            {u"ChosenPath"_s, chooser.ChosenPath}};
    });
}

} // namespace kalvo::client
