// The corrections of 经营历程查询 on the current row's document: the header
// edits and the red reversal run the list again; the template does not, as
// templates are listed elsewhere. The header edits ask the operator's entry
// right and scope first (stored_document_steps.h); the server checks the
// reversal and the template.

#include "client/documents/stored_document_steps.h"
#include "client/query/actions/document_rows.h"
#include "client/query/actions/document_sections.h"
#include "client/query/actions/query_desk.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/core/chooser_names.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

void EditHeader(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentDocumentId(view);
    if (!id)
        return;
    QueryDesk desk(context);
    if (EditDocumentHeader(desk, *id) == ListChange::Reload)
        RerunFully(context, view);
}

void Reverse(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentDocumentId(view);
    if (id && ReverseStoredDocument(context.server(), *id, CurrentDocumentKind(view), CurrentDocumentReversed(view)) ==
                  ListChange::Reload)
        RerunFully(context, view);
}

void MakeTemplate(QueryContext &context, QueryView &view)
{
    if (const std::optional<qint64> id = CurrentDocumentId(view))
        MakeTemplateOf(context.server(), *id);
}

} // namespace

void InstallDocumentCorrections(QueryOperations &operations)
{
    operations.install(u"EditDocumentHeader"_s,
                       {{u"TFdialog:修改单据"_s, u"TFdialog:修改单据编号"_s, kRecordChooser},
                        [](QueryContext &context, QueryView &view, const QString &) { EditHeader(context, view); }});
    operations.install(u"ReverseDocument"_s,
                       {{}, [](QueryContext &context, QueryView &view, const QString &) { Reverse(context, view); }});
    operations.install(u"MakeTemplate"_s, {{}, [](QueryContext &context, QueryView &view, const QString &) {
                                               MakeTemplate(context, view);
                                           }});
}

} // namespace kalvo::client
