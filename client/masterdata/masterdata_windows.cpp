#include "client/masterdata/masterdata_windows.h"

#include "client/masterdata/tfbaseinfo.h"
#include "client/masterdata/tfcchoose.h"
#include "client/masterdata/tfchoose.h"
#include "client/masterdata/tfkhclear.h"
#include "client/masterdata/tfsystemconfig.h"
#include "client/masterdata/tfuserinfo.h"
#include "client/masterdata/tfwbaseinfo.h"
#include "client/shell/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/shell/window_door.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RegisterMasterDataWindows(WindowRegistry &windows)
{
    AddDoor<RecordChooser>(windows, [&windows](ClientContext &context, const RecordChooser::Args &args) {
        TFchoose chooser(context, windows, context.windowParent());
        chooser.ChooseMode = args.chooseMode;
        chooser.Filter = args.filter;
        chooser.ChooseParam = args.chooseParam;
        chooser.SelectorUse = args.selectorUse;
        chooser.GoodsId = args.goodsId;
        chooser.StoreId = args.storeId;
        if (!args.caption.isEmpty())
            chooser.setWindowTitle(args.caption);
        chooser.exec();
        return chooser.result();
    });
    // One window chooses and edits; the menu's "类别信息" opens it for editing.
    for (const QString &name : {kClassChooser, u"TFcchoose:编辑"_s}) {
        AddDoor<ClassChooser>(
            windows,
            [](ClientContext &context, const ClassChooser::Args &args) {
                TFcchoose chooser(context, context.windowParent());
                chooser.ClassKind = args.classKind;
                chooser.exec();
                return ClassChooser::Result{.selected = chooser.Selected, .path = chooser.ChosenPath};
            },
            name);
    }
    windows.addWindow(u"TFbaseinfo"_s, [&windows](ClientContext &context, const WindowCall &call) {
        TFbaseinfo list(context, windows, context.windowParent());
        list.BaseKind = call.field(u"BaseKind");
        list.CustomerInfo = call.field(u"CustomerInfo");
        list.PayYear = call.field(u"PayYear");
        list.PayMonth = call.field(u"PayMonth");
        list.exec();
        return WindowResult();
    });
    windows.addWindow(u"TFwbaseinfo"_s, [&windows](ClientContext &context, const WindowCall &call) {
        TFwbaseinfo editor(context, windows, context.windowParent());
        editor.EntryName = call.field(u"EntryName");
        editor.EntryAction = call.field(u"EntryAction");
        editor.RecordId = call.field(u"RecordId").toLongLong();
        editor.PayYear = call.field(u"PayYear");
        editor.PayMonth = call.field(u"PayMonth");
        editor.CustomerInfo = call.field(u"CustomerInfo");
        editor.exec();
        return editor.result();
    });
    windows.addWindow(u"TFkhclear"_s, [](ClientContext &context, const WindowCall &) {
        TFkhclear cleanup(context.data(), context.windowParent());
        cleanup.exec();
        return WindowResult();
    });
    windows.addWindow(u"TFsystemconfig"_s, [](ClientContext &context, const WindowCall &) {
        TFsystemconfig configuration(context.data(), context.windowParent());
        configuration.exec();
        return WindowResult();
    });
    windows.addWindow(u"TFuserinfo"_s, [](ClientContext &context, const WindowCall &) {
        TFuserinfo operators(context, context.windowParent());
        operators.exec();
        return WindowResult();
    });
}

} // namespace kalvo::client
