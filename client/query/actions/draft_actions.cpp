// The drafts of 业务草稿查询: edit or delete the current row's draft under
// the entry right of its kind, or audit every listed draft. Afterwards only
// the plain modes run again.

#include "client/documents/stored_document_steps.h"
#include "client/query/actions/document_rows.h"
#include "client/query/actions/document_sections.h"
#include "client/query/actions/query_desk.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/document_doors.h"
#include "client/core/rights.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The list runs again only when OpenStoredDocument returns true; an empty row, a missing right or
// a false result leaves grid and selection as they were.
void EditDraft(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentDocumentId(view);
    if (!id)
        return;
    // Kept because the rerun can list fewer rows; ReselectRow then clamps this number.
    const int row = view.currentRow();
    const QString kind = CurrentDocumentKind(view);
    QueryDesk desk(context);
    // The order matters: without the entry right for the kind, the editor is never opened.
    if (!desk.HasRight(EntryRightName(kind)) || !OpenStoredDocument(desk, kind + u"录入"_s, *id, u"修改"_s))
        return;
    RerunPlainMode(context, view);
    ReselectRow(view, row);
}

// The list runs again after any reply: a refused draft may have changed
// meanwhile (audited by another user).
void DeleteDraft(QueryContext &context, QueryView &view)
{
    QueryDesk desk(context);
    // Asked ahead of the id, so a user without the right gets neither the question nor the delete
    // call.
    if (!desk.HasRight(EntryRightName(CurrentDocumentKind(view))))
        return;
    const std::optional<qint64> id = CurrentDocumentId(view);
    if (!id)
        return;
    const int row = view.currentRow();
    if (!ui::AskYesNo(kDeleteDocumentQuestion))
        return;
    DeleteStoredDocument(context.server(), *id);
    RerunPlainMode(context, view);
    // If row 5 of 5 was deleted and the rerun lists 4, row 4 is selected. In a by-class mode the
    // grid did not change, so the row number still fits.
    ReselectRow(view, row);
}

// The documents to audit come from the rows of data set 1, not from the grid; the grid only tells
// whether row 1 is filled and shows the progress. Both must be in the same order for the selected
// row to be the document being audited.
void AuditAllDrafts(QueryContext &context, QueryView &view)
{
    const ResultGrid &grid = view.grid();
    if (grid.cell(grid.rowNumberColumn(), 1).isEmpty())
        return;
    QueryDesk desk(context);
    // The callback turns a place counted from 0 into a grid row: place 0 selects row 1.
    const bool audited = AuditAllDocuments(desk, ListedDocuments(context.dataSet(1).rows()),
                                           [&view](qsizetype place) { view.setCurrentRow(int(place) + 1); });
    if (audited)
        RerunPlainMode(context, view);
}

} // namespace

// Editing alone names a window it needs; the other two have an empty need list.
void InstallDraftActions(QueryOperations &operations)
{
    operations.install(u"EditDraft"_s, {{DocumentEditor::kWindow}, [](QueryContext &context, QueryView &view,
                                                                      const QString &) { EditDraft(context, view); }});
    operations.install(u"DeleteDraft"_s, {{}, [](QueryContext &context, QueryView &view, const QString &) {
                                              DeleteDraft(context, view);
                                          }});
    operations.install(u"AuditAllDrafts"_s, {{}, [](QueryContext &context, QueryView &view, const QString &) {
                                                 AuditAllDrafts(context, view);
                                             }});
}

} // namespace kalvo::client
