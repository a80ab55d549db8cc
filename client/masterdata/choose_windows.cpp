/*
 * Registers the record chooser under its window name, with a handler that copies the call's fields
 * into a new chooser, runs it modally and returns its result.
 */
#include "client/masterdata/choose_windows.h"

#include "client/masterdata/tfchoose.h"
#include "client/shell/tfmain.h"

namespace kalvo::client {

void RegisterChooserWindows(WindowRegistry &windows)
{
    windows.addWindow(QStringLiteral("TFchoose"), [&windows](TFmain &main, const WindowCall &call) {
        TFchoose chooser(main, windows, &main);
        chooser.ChooseMode = call.field(u"ChooseMode");
        chooser.Filter = call.field(u"Filter");
        chooser.ChooseParam = call.field(u"ChooseParam");
        chooser.SelectorUse = call.field(u"SelectorUse");
        chooser.GoodsId = call.field(u"GoodsId");
        chooser.StoreId = call.field(u"StoreId");
        // The fields must be set before this call, which blocks until the window closes. The
        // result is read before the chooser is destroyed on return.
        chooser.exec();
        return chooser.result();
    });
}

} // namespace kalvo::client
