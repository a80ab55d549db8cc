#include "client/exchange/exchange_windows.h"

#include "client/exchange/import_frame.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

void RegisterExchangeWindows(WindowRegistry &windows, dialup::DialUpFactory dialUp)
{
    windows.addWindow(QStringLiteral("TFgetfddata"), [dialUp](TFmain &main, const WindowCall &) {
        TFgetfddata(main, dialUp(), &main).exec();
        return WindowResult();
    });
    windows.addWindow(QStringLiteral("TFdralldata"), [dialUp](TFmain &main, const WindowCall &) {
        TFdralldata(main, dialUp(), &main).exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
