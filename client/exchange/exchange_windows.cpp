/*
 * Ties the four window names to functions that build and run the matching window. A window and its
 * dial-up service are made at each opening and end with it.
 */
#include "client/exchange/exchange_windows.h"

#include "client/exchange/import_frame.h"
#include "client/exchange/tfdcalldata.h"
#include "client/exchange/tffdtozb.h"
#include "client/shell/client_context.h"
#include "client/shell/window_registry.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Opens `Window` modally with its own dial-up service.
template <class Window>
WindowOpener Opener(dialup::DialUpFactory dialUp)
{
    // The factory is captured by value because the opener outlives this call. The caller gets a
    // default WindowResult however the dialog was closed.
    return [dialUp](ClientContext &context, const WindowCall &) {
        Window window(context, dialUp(), context.windowParent());
        window.exec();
        return WindowResult();
    };
}

} // namespace

void RegisterExchangeWindows(WindowRegistry &windows, dialup::DialUpFactory dialUp)
{
    windows.addWindow(u"TFfdtozb"_s, Opener<TFfdtozb>(dialUp));
    windows.addWindow(u"TFdcalldata"_s, Opener<TFdcalldata>(dialUp));
    windows.addWindow(u"TFgetfddata"_s, Opener<TFgetfddata>(dialUp));
    windows.addWindow(u"TFdralldata"_s, Opener<TFdralldata>(dialUp));
}

} // namespace kalvo::client
