// "查看凭证(&S)" and "详细资料(&S)": the document or the partner record of the
// current row, opened to be viewed.

#include "client/query/detail/detail_actions.h"

#include "client/query/detail/detail_row_key.h"
#include "client/query/detail/detail_window.h"
#include "client/query/result_grid.h"
#include "client/shell/client_dataset.h"
#include "platform/ui/prompter.h"

#include <algorithm>
#include <iterator>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kViewAction = u"查看"_s;
const QString kRecordGone = u"此数据已被删除。"_s;

// The rows `sql` reads through ClientDataSet2.
const db::RowSet &ReadRows(DetailWindow &window, const QString &sql)
{
    ClientDataSet &dataSet = window.dataSet(2);
    dataSet.open(sql);
    return dataSet.rows();
}

// The cell of the last column captioned "单据名称" that is not empty in `row`.
QString DocumentNameInRow(const ResultGrid &grid, int row)
{
    QString name;
    for (int column = 0; column < grid.gridColumns(); ++column)
        if (grid.cell(column, 0) == u"单据名称" && !grid.cell(column, row).isEmpty())
            name = grid.cell(column, row);
    return name;
}

// The record layout of a partner by its class; the last class word it contains wins.
QString PartnerEntryName(const QString &partnerClass)
{
    static const QString kinds[] = {u"零售客户"_s, u"批发客户"_s, u"供货商"_s};
    const auto last = std::find_if(std::rbegin(kinds), std::rend(kinds),
                                   [&](const QString &kind) { return partnerClass.contains(kind); });
    return last == std::rend(kinds) ? QString() : *last + u"录入"_s;
}

} // namespace

// The document's own kind names it when no "单据名称" cell does; a key that
// names no document opens nothing.
void ViewDocumentClick(DetailWindow &window)
{
    const std::optional<qint64> key = RowKey(window);
    if (!key)
        return;
    const db::RowSet &document = ReadRows(window, u"select djtype from maincheck where id=%1"_s.arg(*key));
    if (document.isEmpty()) {
        ui::ShowMessage(kRecordGone);
        return;
    }
    QString name = DocumentNameInRow(window.grid(), window.currentRow());
    if (name.isEmpty())
        name = document.first().text(u"djtype");
    window.OpenWindow(u"TFwcheck"_s, {{u"EntryName"_s, name + u"录入"_s},
                                      {u"DocumentId"_s, QString::number(*key)},
                                      {u"EntryAction"_s, kViewAction}});
}

// A partner whose class names none of the three partner kinds has no layout and opens nothing.
void PartnerRecordClick(DetailWindow &window)
{
    const std::optional<qint64> key = RowKey(window);
    if (!key)
        return;
    const db::RowSet &partner = ReadRows(window, u"select class from customer where id=%1"_s.arg(*key));
    if (partner.isEmpty()) {
        ui::ShowMessage(kRecordGone);
        return;
    }
    const QString entryName = PartnerEntryName(partner.first().text(u"class"));
    if (entryName.isEmpty())
        return;
    window.OpenWindow(u"TFwbaseinfo"_s, {{u"EntryName"_s, entryName},
                                         {u"EntryAction"_s, kViewAction},
                                         {u"RecordId"_s, QString::number(*key)}});
}

} // namespace kalvo::client
