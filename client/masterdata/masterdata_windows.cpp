#include "client/masterdata/masterdata_windows.h"

#include "client/masterdata/tfbaseinfo.h"
#include "client/masterdata/tfcchoose.h"
#include "client/masterdata/tfchoose.h"
#include "client/masterdata/tfkhclear.h"
#include "client/masterdata/tfsystemconfig.h"
#include "client/masterdata/tfuserinfo.h"
#include "client/masterdata/tfwbaseinfo.h"
#include "client/shell/chooser_names.h"
#include "client/shell/client_context.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RegisterMasterDataWindows(WindowRegistry &windows)
{
    windows.addWindow(kRecordChooser, [&windows](ClientContext &context, const WindowCall &call) {
        TFchoose chooser(context, windows, context.windowParent());
        chooser.ChooseMode = call.field(u"ChooseMode");
        chooser.Filter = call.field(u"Filter");
        chooser.ChooseParam = call.field(u"ChooseParam");
        chooser.SelectorUse = call.field(u"SelectorUse");
        chooser.GoodsId = call.field(u"GoodsId");
        chooser.StoreId = call.field(u"StoreId");
        if (const QString caption = call.field(u"Caption"); !caption.isEmpty())
            chooser.setWindowTitle(caption);
        chooser.exec();
        return chooser.result();
    });
    // One window chooses and edits; the menu's "类别信息" opens it for editing.
    for (const QString &name : {kClassChooser, u"TFcchoose:编辑"_s}) {
        windows.addWindow(name, [](ClientContext &context, const WindowCall &call) {
            TFcchoose chooser(context, context.windowParent());
            chooser.ClassKind = call.field(u"ClassKind");
            chooser.exec();
            return WindowResult{{u"Selected"_s, chooser.Selected ? u"true"_s : u"false"_s},
                                {u"ChosenPath"_s, chooser.ChosenPath}};
        });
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
