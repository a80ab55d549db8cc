/*
 * Runs the detail window modally from a direct call or the window registry, both returning only
 * once it is closed.
 */
#include "client/query/detail/open_detail.h"

#include "client/query/detail/tfqdetail.h"
#include "client/shell/client_context.h"
#include "client/core/query_doors.h"
#include "client/shell/window_door.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void OpenDetail(ClientContext &context, const DetailCall &call, QWidget *parent)
{
    TFqdetail detail(context, call, parent);
    detail.exec();
}

void RegisterDetailWindows(WindowRegistry &windows)
{
    // The four texts fill DetailCall by position, so reordering its fields would mix them up
    // without a compile error.
    AddDoor<DetailList>(windows, [](ClientContext &context, const DetailList::Args &args) {
        OpenDetail(context, {args.kind, args.where, args.priceBasis, args.goodsId}, context.windowParent());
        return DetailList::Result();
    });
}

} // namespace kalvo::client
