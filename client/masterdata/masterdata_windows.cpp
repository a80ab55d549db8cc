/*
 * Registers the master-data windows, so that callers open them through a typed door or by name. A
 * registered function builds its window on the stack, copies the arguments into the window's
 * public fields, runs it with exec() and builds the result before the window is destroyed. The
 * typed doors carry argument and result structs; the windows added by plain name take no arguments
 * and hand back an empty result.
 */
#include "client/masterdata/masterdata_windows.h"

#include "client/masterdata/tfbaseinfo.h"
#include "client/masterdata/tfcchoose.h"
#include "client/masterdata/tfchoose.h"
#include "client/masterdata/tfkhclear.h"
#include "client/masterdata/tfsystemconfig.h"
#include "client/masterdata/tfuserinfo.h"
#include "client/masterdata/tfwbaseinfo.h"
#include "client/core/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/core/record_doors.h"
#include "client/shell/window_door.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RegisterMasterDataWindows(WindowRegistry &windows)
{
    // The function keeps a reference to the very registry it is registered in and hands it to the
    // chooser, so the registry must stay alive and at its address for as long as the door can be
    // called.
    AddDoor<RecordChooser>(windows, [&windows](ClientContext &context, const RecordChooser::Args &args) {
        TFchoose chooser(context, windows, context.windowParent());
        // The fields have to be filled before exec(), which returns only when the window is
        // finished.
        chooser.ChooseMode = args.chooseMode;
        chooser.Filter = args.filter;
        chooser.ChooseParam = args.chooseParam;
        chooser.SelectorUse = args.selectorUse;
        chooser.GoodsId = args.goodsId;
        chooser.StoreId = args.storeId;
        chooser.PartnerClasses = args.partnerClasses;
        // An empty caption leaves the title the chooser gave itself.
        if (!args.caption.isEmpty())
            chooser.setWindowTitle(args.caption);
        // The return value of exec() is not used; the caller learns the outcome from result()
        // alone.
        chooser.exec();
        return chooser.result();
    });
    // One window chooses and edits; the menu's "类别信息" opens it for editing.
    for (const QString &name : {kClassChooser, u"TFcchoose:编辑"_s}) {
        // Both names get the same function, so a change to it reaches choosing and editing alike.
        // The name is passed explicitly here, while the other doors leave it out.
        AddDoor<ClassChooser>(
            windows,
            [](ClientContext &context, const ClassChooser::Args &args) {
                TFcchoose chooser(context, context.windowParent());
                chooser.ClassKind = args.classKind;
                chooser.exec();
                // Taken from the chooser's fields while it still exists; it is destroyed when the
                // function returns.
                return ClassChooser::Result{.selected = chooser.Selected, .path = chooser.ChosenPath};
            },
            name);
    }
    AddDoor<RecordList>(windows, [&windows](ClientContext &context, const RecordList::Args &args) {
        TFbaseinfo list(context, windows, context.windowParent());
        list.BaseKind = args.baseKind;
        list.CustomerInfo = args.customerInfo;
        list.PayYear = args.payYear;
        list.PayMonth = args.payMonth;
        list.exec();
        // An empty result: the caller is told nothing of what was done in the list.
        return RecordList::Result();
    });
    AddDoor<RecordEditor>(windows, [&windows](ClientContext &context, const RecordEditor::Args &args) {
        TFwbaseinfo editor(context, windows, context.windowParent());
        editor.EntryName = args.entryName;
        editor.EntryAction = args.action;
        // The record is named by id alone, so the editor gets no field values from the caller
        // through this door.
        editor.RecordId = args.recordId;
        editor.PayYear = args.payYear;
        editor.PayMonth = args.payMonth;
        editor.CustomerInfo = args.customerInfo;
        editor.exec();
        return editor.result();
    });
    // The call's arguments are ignored, and the window gets the context's data access rather than
    // the whole context.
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
