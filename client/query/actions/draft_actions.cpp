// The drafts of 业务草稿查询: edit or delete the current row's draft under
// the entry right of its kind, or audit every listed draft. Afterwards only
// the plain modes run again.

#include "client/documents/stored_document_steps.h"
#include "client/query/actions/document_rows.h"
#include "client/query/actions/document_sections.h"
#include "client/query/actions/query_desk.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"
#include "client/shell/client_dataset.h"
#include "client/shell/document_doors.h"
#include "client/shell/rights.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

void EditDraft(QueryWindow &window)
{
    const std::optional<qint64> id = CurrentDocumentId(window);
    if (!id)
        return;
    const int row = window.currentRow();
    const QString kind = CurrentDocumentKind(window);
    QueryDesk desk(window);
    if (!desk.HasRight(EntryRightName(kind)) || !OpenStoredDocument(desk, kind + u"录入"_s, *id, u"修改"_s))
        return;
    RerunPlainMode(window);
    ReselectRow(window, row);
}

// The list runs again after any reply: a refused draft may have changed
// meanwhile (audited by another user).
void DeleteDraft(QueryWindow &window)
{
    QueryDesk desk(window);
    if (!desk.HasRight(EntryRightName(CurrentDocumentKind(window))))
        return;
    const std::optional<qint64> id = CurrentDocumentId(window);
    if (!id)
        return;
    const int row = window.currentRow();
    if (!ui::AskYesNo(kDeleteDocumentQuestion))
        return;
    DeleteStoredDocument(window.context().server(), *id);
    RerunPlainMode(window);
    ReselectRow(window, row);
}

void AuditAllDrafts(QueryWindow &window)
{
    const ResultGrid &grid = window.grid();
    if (grid.cell(grid.rowNumberColumn(), 1).isEmpty())
        return;
    QueryDesk desk(window);
    const bool audited = AuditAllDocuments(desk, ListedDocuments(window.context().dataSet(1).rows()),
                                           [&window](qsizetype place) { window.setCurrentRow(int(place) + 1); });
    if (audited)
        RerunPlainMode(window);
}

} // namespace

void InstallDraftActions(QueryOperations &operations)
{
    operations.install(u"EditDraft"_s,
                       {{DocumentEditor::kWindow}, [](QueryWindow &window, const QString &) { EditDraft(window); }});
    operations.install(u"DeleteDraft"_s, {{}, [](QueryWindow &window, const QString &) { DeleteDraft(window); }});
    operations.install(u"AuditAllDrafts"_s, {{}, [](QueryWindow &window, const QString &) { AuditAllDrafts(window); }});
}

} // namespace kalvo::client
