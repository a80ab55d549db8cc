#include "client/query/window/query_windows.h"

#include "client/query/window/tfquery.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_registry.h"

#include <QPlainTextEdit>

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RegisterQueryWindows(WindowRegistry &windows, QueryOperations &operations)
{
    windows.addWindow(u"TFquery"_s, [&windows, &operations](TFmain &main, const WindowCall &call) {
        TFquery query(main, windows, operations, &main);
        query.QueryKind = call.field(u"QueryKind");
        query.QueryPreset = call.field(u"QueryPreset");
        query.Memo1->setPlainText(call.field(u"Memo1"));
        query.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
