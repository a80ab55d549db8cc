/*
 * Connects the query window to the rest of the client at startup: operations are installed under
 * the names by which they are called, and a door is added that opens a `TFquery`. The door keeps
 * references to both registries, so they must outlive its use.
 */
#include "client/query/window/query_windows.h"

#include "client/query/actions/query_actions.h"
#include "client/query/drill/drill_downs.h"
#include "client/query/print/result_print.h"
#include "client/query/query_operations.h"
#include "client/query/reports/special_reports.h"
#include "client/query/sort_result.h"
#include "client/query/window/tfquery.h"
#include "client/shell/client_context.h"
#include "client/core/print_doors.h"
#include "client/core/query_doors.h"
#include "client/shell/window_door.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// An operation of the window's own, run on a TFquery only.
QueryOperation OwnOperation(const QStringList &needs, void (TFquery::*handler)())
{
    // For any other kind of view the cast gives null and the operation does nothing, without a
    // message.
    return {needs, [handler](QueryContext &, QueryView &view, const QString &) {
                if (auto *query = dynamic_cast<TFquery *>(&view))
                    (query->*handler)();
            }};
}

} // namespace

void RegisterQueryWindows(WindowRegistry &windows, QueryOperations &operations)
{
    operations.install(u"ChoosePriceBasis"_s, OwnOperation({kDialogNeed + u"价格方式"_s}, &TFquery::ChoosePriceBasis));
    operations.install(u"ChooseResultColumns"_s,
                       OwnOperation({ColumnSettings::kWindow}, &TFquery::ChooseResultColumns));
    // Sorting can open any of these dialogs, so each mode is listed as a need of its own.
    QStringList sortNeeds;
    for (const QString &mode : SortDialogModes())
        sortNeeds << kDialogNeed + mode;
    operations.install(u"SortResult"_s, OwnOperation(sortNeeds, &TFquery::SortResult));
    // Printing names no needs and takes any `QueryView`, so it does not go through `OwnOperation`.
    operations.install(u"PrintResult"_s, {{}, [](QueryContext &context, QueryView &view, const QString &) {
                                              PrintResult(context, view);
                                          }});
    InstallSpecialReports(operations);
    InstallQueryActions(operations);
    InstallDrillDowns(operations);
    // Each special report is announced as a feature of its own, the kind following the prefix.
    for (const QString &kind : SpecialReportKinds())
        windows.addFeature(u"TFquery:"_s + kind);
    AddDoor<QueryForm>(windows, [&windows, &operations](ClientContext &context, const QueryForm::Args &args) {
        TFquery query(context, windows, operations, {args.kind, args.preset, args.customCondition},
                      context.windowParent());
        // The window exists only while `exec` runs. The caller gets an empty result however it was
        // closed.
        query.exec();
        return QueryForm::Result();
    });
}

} // namespace kalvo::client
