// "查看凭证(&S)" and "详细资料(&S)": the document or the partner record of the
// current row, opened to be viewed.

#include "client/query/detail/detail_actions.h"

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_row_key.h"
#include "client/query/detail/detail_view.h"
#include "client/query/entry_names.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/document_doors.h"
#include "client/core/door_opening.h"
#include "client/core/record_doors.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kViewAction = u"查看"_s;
const QString kRecordGone = u"此数据已被删除。"_s;

// The rows `sql` reads through ClientDataSet2.
const db::RowSet &ReadRows(DetailContext &context, const QString &sql)
{
    ClientDataSet &dataSet = context.dataSet(2);
    dataSet.open(sql);
    return dataSet.rows();
}

} // namespace

// The document's own kind names it when no "单据名称" cell does; a key that
// names no document opens nothing.
void ViewDocumentClick(DetailContext &context, DetailView &view)
{
    const std::optional<qint64> key = RowKey(view);
    if (!key)
        return;
    const db::RowSet &document = ReadRows(context, u"select djtype from maincheck where id=%1"_s.arg(*key));
    if (document.isEmpty()) {
        ui::ShowMessage(kRecordGone);
        return;
    }
    QString name = DocumentNameInRow(view.grid(), view.currentRow());
    if (name.isEmpty())
        name = document.first().text(u"djtype");
    Open<DocumentEditor>(context, {.entryName = name + u"录入"_s, .action = kViewAction, .documentId = *key});
}

// A partner whose class names none of the three partner kinds has no layout and opens nothing.
void PartnerRecordClick(DetailContext &context, DetailView &view)
{
    const std::optional<qint64> key = RowKey(view);
    if (!key)
        return;
    const db::RowSet &partner = ReadRows(context, u"select class from customer where id=%1"_s.arg(*key));
    if (partner.isEmpty()) {
        ui::ShowMessage(kRecordGone);
        return;
    }
    const QString entryName = PartnerEntryName(partner.first().text(u"class"));
    if (entryName.isEmpty())
        return;
    Open<RecordEditor>(context, {.entryName = entryName, .action = kViewAction, .recordId = *key});
}

} // namespace kalvo::client
