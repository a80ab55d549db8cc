#include "client/query/detail/open_detail.h"

#include "client/query/detail/tfqdetail.h"
#include "client/shell/client_context.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void OpenDetail(ClientContext &context, const DetailCall &call, QWidget *parent)
{
    TFqdetail detail(context, call, parent);
    detail.exec();
}

void RegisterDetailWindows(WindowRegistry &windows)
{
    windows.addWindow(u"TFqdetail"_s, [](ClientContext &context, const WindowCall &call) {
        OpenDetail(
            context,
            {call.field(u"DetailKind"), call.field(u"DetailWhere"), call.field(u"PriceBasis"), call.field(u"GoodsId")},
            context.windowParent());
        return WindowResult();
    });
}

} // namespace kalvo::client
