// Printing the shown document: its print layout follows the window, the
// lines go to the print table, and the print dialog previews, prints or
// exports (or prints at once). The entry page may save the document first
// and audit it once a page was printed; a print that output nothing (a
// table too wide for the paper among others) leaves it unaudited.

#include "client/documents/tfwcheck.h"

#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/print/print_table.h"
#include "client/shell/client_context.h"
#include "client/shell/tdata.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void TFwcheck::printFromEntryPage()
{
    printDocument(true);
}

void TFwcheck::printFromViewPage()
{
    printDocument(false);
}

void TFwcheck::printDocument(bool entryPage)
{
    panel_->setFocus();
    if (fields_.isEmpty())
        return;
    if (entryPage && document_.action() == u"添加" && options_.saveBeforePrint) {
        if (!saveDocument())
            return;
        rebuild(u"修改"_s);
    }
    const DocumentPrint print = documentPrint();
    PrintLayoutStore store(context_.data().Dbsetdata(), DocumentLayoutName(document_.entryName()));
    PrepareDocumentLayout(store, print);
    PrintTable table(context_.data().Dbywdata());
    FillDocumentTable(table, print);
    const PrintCall call{store.name(), &table, DocumentMemoLines(print)};
    const bool direct = entryPage && options_.directPrint;
    const bool printed = direct ? PrintAtOnce(context_, call, this) : ShowPrintDialog(context_, call, this);
    if (entryPage && options_.auditAfterPrint && printed)
        audit(AuditStart::AfterPrint);
}

DocumentPrint TFwcheck::documentPrint()
{
    DocumentPrint print;
    print.entryName = document_.entryName();
    const db::RowSet fields = context_.data().Dbsetdata().query(
        u"SELECT cfname, ord, site, wobject FROM writeset WHERE wname = ? AND ifw = 'true' AND setname = '主表字段' "
        u"AND cfname <> '' ORDER BY site, ord"_s,
        {document_.entryName()});
    for (const db::Row &field : fields) {
        const int ord = int(field.integer(1));
        const QWidget *input = fields_.input(ord);
        print.header.append({field.text(0), ord, field.text(2),
                             input ? std::optional<QString>(ShownText(input)) : std::nullopt,
                             field.text(3) == u"dbmemo"});
    }
    for (const QString &label : {u"hjnumber"_s, u"hjmoney"_s, u"hjnumber1"_s, u"hjmoney1"_s, u"jfhj"_s, u"dfhj"_s})
        if (hasTotal(label))
            print.totals.insert(label, totalText(label));
    print.dealAmount = document_.header().text(u"cjmoney");
    const bool assembly = lines_.grids().size() > 1;
    print.grid = gridLines(assembly ? 1 : 0);
    if (assembly)
        print.rawMaterials = gridLines(0);
    const QString runner = document_.header().text(u"runner");
    print.runner = runner.isEmpty() ? context_.login().OperatorName : runner;
    for (const db::Row &row : context_.data().open(DataSetProvider3, u"select * from systemset where mkey='本单位信息'"_s))
        print.company.insert(row.text(u"name"), row.text(u"f_value"));
    return print;
}

GridLines TFwcheck::gridLines(int index) const
{
    const DetailGrid &grid = *lines_.grid(index);
    GridLines lines;
    for (int column = kRowNumberColumn; column < grid.columnCount(); ++column) {
        const LayoutRow *row = grid.columns().rowAt(column);
        lines.captions << (row ? row->cfname : QString());
    }
    for (int row = 1; row <= grid.lastRow(); ++row)
        if (!grid.key(row).isEmpty())
            lines.lines << grid.rowCells(row).mid(kRowNumberColumn);
    return lines;
}

} // namespace kalvo::client
