#include "client/exchange/exchange_windows.h"

#include "client/exchange/tfdcalldata.h"
#include "client/exchange/tffdtozb.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {
namespace {

template <class Window>
WindowOpener Opener()
{
    return [](TFmain &main, const WindowCall &) {
        Window window(main, &main);
        window.exec();
        return WindowResult();
    };
}

} // namespace

void RegisterExchangeWindows(WindowRegistry &windows, dialup::DialUpFactory dialUp)
{
    (void)dialUp;
    windows.addWindow(QStringLiteral("TFfdtozb"), Opener<TFfdtozb>());
    windows.addWindow(QStringLiteral("TFdcalldata"), Opener<TFdcalldata>());
}

} // namespace kalvo::client
