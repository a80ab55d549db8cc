/*
 * Prepares the payroll page's two prints. For the salary sheet, PayRowsSql gives the query,
 * AddUpPay sums the rows it returns and KeepPayTotals writes the sums into the print layout. For
 * the slips, PrepareSalarySlips sets up the layout and FillSlipTable fills the table; the two meet
 * in the signature's field name, which must be the same in both.
 */
#include "client/masterdata/pay_print.h"

#include "client/print/layout_edit.h"
#include "client/print/print_table.h"
#include "common/decimal_text.h"
#include "platform/db/row_set.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kSignature = u"签字"_s;
const QString kSignatureField = u"AB177"_s;

// Looks the item up by section and caption. An existing one changes only its content and type and
// so keeps its width and other settings; a missing one is appended with a width of 50. Repeated
// calls therefore update one item instead of adding more.
void KeepTotal(LayoutEdit &edit, const QString &caption, double total)
{
    const QString text = PlainDecimalText(total);
    if (PrintRow *row = edit.find(kGroupBottom, caption)) {
        edit.change(*row, [&text](PrintRow &r) {
            r.content = text;
            r.ptype = u"名+值"_s;
        });
        return;
    }
    PrintRow added = NewItem(kGroupBottom, caption, 1, u"名+值"_s);
    added.content = text;
    added.width = 50;
    edit.append(added);
}

} // namespace

QString PayRowsSql(const RecordListLayout &layout, const ListInput &month)
{
    const std::optional<ListQuery> query = ShowQuery(layout, month);
    // Only the column list is replaced; the tables and the condition are those ShowQuery made for
    // the month.
    return u"select * from "_s + query->from + query->condition();
}

PayTotals AddUpPay(const db::RowSet &payRows)
{
    PayTotals totals;
    for (const db::Row &row : payRows) {
        totals.gross += row.number(u"yfmoney");
        totals.deductions += row.number(u"ykmoney");
        // Net pay is summed from its own column, not worked out as gross less deductions. No rows
        // give three zeros.
        totals.net += row.number(u"sfmoney");
    }
    return totals;
}

void KeepPayTotals(PrintLayoutStore &store, const PayTotals &totals)
{
    LayoutEdit edit(store);
    KeepTotal(edit, u"应发合计"_s, totals.gross);
    KeepTotal(edit, u"应扣合计"_s, totals.deductions);
    KeepTotal(edit, u"实发合计"_s, totals.net);
}

void PrepareSalarySlips(PrintLayoutStore &store, const PrintedList &grid, const QString &operatorName)
{
    ListPrint print{kSalarySlips, GoneColumns::Deleted};
    print.extraColumns = {{kSignature, kSignatureField, 20}};
    PrepareListLayout(store, print, grid, operatorName);
}

void FillSlipTable(PrintTable &table, const PrintedList &grid)
{
    // One column per caption plus the signature, so the rows appended below need that same number
    // of cells.
    table.create(PrintColumnNames(int(grid.captions.size())) << kSignatureField);
    for (qsizetype i = 0; i < grid.rows.size(); ++i) {
        // Three grid rows become five table rows: slip, titles, slip, titles, slip. An empty grid
        // adds none.
        if (i > 0)
            table.append(QStringList(grid.captions) << kSignature);
        table.append(QStringList(grid.rows[i]) << QString());
    }
}

} // namespace kalvo::client
