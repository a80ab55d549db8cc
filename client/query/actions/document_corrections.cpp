// The corrections of 经营历程查询 on the current row's document: the header
// edits and the red reversal run the list again; the template does not, as
// templates are listed elsewhere. None checks a right; the server checks
// the reversal and the template.

#include "client/documents/stored_document_steps.h"
#include "client/query/actions/document_rows.h"
#include "client/query/actions/document_sections.h"
#include "client/query/actions/query_desk.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_window.h"
#include "client/shell/chooser_names.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

void EditHeader(QueryWindow &window)
{
    const std::optional<qint64> id = CurrentDocumentId(window);
    if (!id)
        return;
    QueryDesk desk(window);
    if (EditDocumentHeader(desk, *id) == ListChange::Reload)
        RerunFully(window);
}

void Reverse(QueryWindow &window)
{
    const std::optional<qint64> id = CurrentDocumentId(window);
    if (id && ReverseStoredDocument(window.context().server(), *id, CurrentDocumentKind(window),
                                    CurrentDocumentReversed(window)) == ListChange::Reload)
        RerunFully(window);
}

void MakeTemplate(QueryWindow &window)
{
    if (const std::optional<qint64> id = CurrentDocumentId(window))
        MakeTemplateOf(window.context().server(), *id);
}

} // namespace

void InstallDocumentCorrections(QueryOperations &operations)
{
    operations.install(u"EditDocumentHeader"_s, {{u"TFdialog:修改单据"_s, u"TFdialog:修改单据编号"_s, kRecordChooser},
                                                 [](QueryWindow &window, const QString &) { EditHeader(window); }});
    operations.install(u"ReverseDocument"_s, {{}, [](QueryWindow &window, const QString &) { Reverse(window); }});
    operations.install(u"MakeTemplate"_s, {{}, [](QueryWindow &window, const QString &) { MakeTemplate(window); }});
}

} // namespace kalvo::client
