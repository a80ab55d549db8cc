/*
 * Brings a stored print layout in line with the document to be printed and fills the table of its
 * lines. PrepareDocumentLayout passes one LayoutEdit through all steps: header fields, totals,
 * amounts in capitals and grid columns are updated in place or appended, CleanUp then drops or
 * switches off what no longer belongs, and company data and footer follow. Existing rows mostly
 * keep their place, size and print flag; defaults apply to appended rows.
 */
#include "client/documents/document_print.h"

#include "client/documents/amount_capitals.h"
#include "client/print/layout_edit.h"
#include "client/print/print_table.h"
#include "common/document_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kNameValue = u"名+值"_s;
const QStringList kHeaderGroups{kGroupTop, kGroupBottom};
const QString kTotalInCapitals = u"合计金额大写"_s;
const QString kDealInCapitals = u"成交金额大写"_s;
// Keys that CleanUp spares. A total kept under a key missing from this list would be appended and
// then removed again in the same run.
const QStringList kKeptItems{u"合计数量"_s, u"合计金额"_s, u"合计入库数量"_s, u"合计入库金额"_s,
                             u"借方合计"_s, u"贷方合计"_s, kTotalInCapitals,  kDealInCapitals};

QString GroupOfSite(const QString &site)
{
    // An empty group means no stated place: an existing item stays where it is, a new one goes to
    // the top.
    return site == u"上" ? kGroupTop : site == u"下" ? kGroupBottom : QString();
}

// A "下部" item found by `column` = `key` shows `value`; a missing one is `fresh` with it.
void KeepBottomItem(LayoutEdit &edit, QString PrintRow::*column, const QString &key, const QString &value,
                    PrintRow fresh)
{
    // Both header groups are searched, so an item that was moved to the top is updated there and
    // not added a second time below.
    if (PrintRow *row = edit.find(kHeaderGroups, column, key)) {
        edit.change(*row, [&value](PrintRow &r) {
            r.content = value;
            r.ptype = kNameValue;
        });
        return;
    }
    fresh.setname = kGroupBottom;
    // The key goes into idstring whichever column was searched, because CleanUp compares idstring
    // with the kept items.
    fresh.idstring = key;
    fresh.content = value;
    fresh.ptype = kNameValue;
    // Fresh leaves the flag empty unless told otherwise, and empty means printed here.
    fresh.ifp = fresh.ifp.isEmpty() ? u"true"_s : fresh.ifp;
    edit.append(fresh);
}

PrintRow Fresh(const QString &caption, int ord, double width = 0, double left = 0, const QString &ifp = {})
{
    PrintRow row;
    row.cfname = caption;
    row.ord = ord;
    row.width = width;
    row.lft = left;
    row.ifp = ifp;
    return row;
}

void KeepHeaderFields(LayoutEdit &edit, const DocumentPrint &print)
{
    for (const HeaderItem &field : print.header) {
        // A field without a text leaves its layout row untouched; an empty text is still written.
        if (!field.text)
            continue;
        const QString group = GroupOfSite(field.site);
        const QString ptype = field.memo ? u"名+多行"_s : kNameValue;
        if (PrintRow *row = edit.find(kHeaderGroups, &PrintRow::cfname, field.cfname)) {
            edit.change(*row, [&](PrintRow &r) {
                if (!group.isEmpty())
                    r.setname = group;
                r.content = *field.text;
                r.ptype = ptype;
            });
            continue;
        }
        PrintRow added = NewItem(group.isEmpty() ? kGroupTop : group, field.cfname, field.ord, ptype);
        added.content = *field.text;
        // A memo field starts wide and with a height of its own, 190 by 15 against 63 by 0; later
        // runs do not reset these sizes.
        added.width = field.memo ? 190 : 63;
        added.height = field.memo ? 15 : 0;
        edit.append(added);
    }
}

void KeepTotals(LayoutEdit &edit, const DocumentPrint &print)
{
    const bool assembly = KindOfEntryName(print.entryName).name == kind::kAssembly;
    const auto total = [&](const QString &label, const QString &key, PrintRow fresh, bool appends = true) {
        // The labels present in totals decide which items are kept, so a kind without a second
        // grid total skips those lines.
        if (!print.totals.contains(label))
            return;
        // With appends off, a total is refreshed only if the layout already has it.
        if (!appends && !edit.find(kHeaderGroups, &PrintRow::idstring, key))
            return;
        KeepBottomItem(edit, &PrintRow::idstring, key, print.totals.value(label), fresh);
    };
    // The search goes by key, not by caption: an assembly shows "合计出库数量" but is still found under
    // "合计数量".
    total(u"hjnumber"_s, u"合计数量"_s, Fresh(assembly ? u"合计出库数量"_s : u"合计数量"_s, 1, 70, 70));
    total(u"hjmoney"_s, u"合计金额"_s, Fresh(u"合计金额"_s, 2), !assembly);
    total(u"hjnumber1"_s, u"合计入库数量"_s, Fresh(assembly ? u"合计入库数量"_s : u"合计数量"_s, 3));
    total(u"hjmoney1"_s, u"合计入库金额"_s, Fresh(assembly ? u"合计入库金额"_s : u"合计金额"_s, 4));
    // The two voucher totals are found by caption instead of by idstring.
    for (const auto &[label, caption, ord] : {std::tuple{u"jfhj"_s, u"借方合计"_s, 1}, {u"dfhj"_s, u"贷方合计"_s, 2}})
        if (print.totals.contains(label))
            KeepBottomItem(edit, &PrintRow::cfname, caption, print.totals.value(label), Fresh(caption, ord));
}

void KeepCapitals(LayoutEdit &edit, const DocumentPrint &print)
{
    const DocumentKind &printed = KindOfEntryName(print.entryName);
    // Assemblies and vouchers get no total in capitals; for the others it is derived from the
    // hjmoney text.
    if (printed.name != kind::kAssembly && printed.family != KindFamily::Voucher)
        KeepBottomItem(edit, &PrintRow::cfname, kTotalInCapitals, AmountToCapitals(print.totals.value(u"hjmoney"_s)),
                       Fresh(kTotalInCapitals, 3, 50, 0, u"true"_s));
    // The item starts unprinted. Once it exists only its content and type are rewritten, so a
    // print flag switched on later survives.
    if (printed.printsDealAmount)
        KeepBottomItem(edit, &PrintRow::cfname, kDealInCapitals, AmountToCapitals(print.dealAmount),
                       Fresh(kDealInCapitals, 5, 50, 0, u"false"_s));
}

void KeepColumns(LayoutEdit &edit, const GridLines &grid)
{
    const QString rowNumber = u"行号"_s;
    // The row numbers are always bound to AB1 and put first, even in a layout that had them
    // elsewhere.
    if (PrintRow *row = edit.find(kGroupTable, rowNumber)) {
        edit.change(*row, [](PrintRow &r) {
            r.ord = 0;
            r.efname = r.idstring = u"AB1"_s;
        });
    } else {
        PrintRow added = NewItem(kGroupTable, rowNumber, 0);
        added.efname = added.idstring = u"AB1"_s;
        added.width = 10;
        edit.append(added);
    }
    // captions[0] is the row-number column, grid column 1.
    for (int n = 2; n <= grid.captions.size(); ++n) {
        // Column n takes caption n - 1, so the second caption is bound to AB2. Binding by position
        // is renewed on every run, because a column that was moved in the grid changes its number.
        const QString &caption = grid.captions[n - 1];
        const QString field = u"AB%1"_s.arg(n);
        if (PrintRow *row = edit.find(kGroupTable, caption)) {
            // Only the field changes; order, width and print flag stay as the layout has them.
            edit.change(*row, [&field](PrintRow &r) { r.efname = r.idstring = field; });
        } else {
            PrintRow added = NewItem(kGroupTable, caption, n);
            added.efname = added.idstring = field;
            edit.append(added);
        }
    }
}

// Header items of fields that left the entry layout go; columns that left
// the grid stay unprinted.
void CleanUp(LayoutEdit &edit, const DocumentPrint &print)
{
    QStringList fields;
    // Fields without a text are listed too, so their items are not removed just because this
    // document leaves them out.
    for (const HeaderItem &field : print.header)
        fields << field.cfname;
    edit.removeIf([&](const PrintRow &row) {
        // Only items of type "名+值" can go; memo items have another type and stay even when their
        // field is gone.
        return (SameText(row.setname, kGroupTop) || SameText(row.setname, kGroupBottom)) && row.ptype == kNameValue &&
               !ContainsText(fields, row.cfname) && !kKeptItems.contains(row.idstring);
    });
    // The first caption is that of the row numbers, which the test below exempts by name.
    const QStringList captions = print.grid.captions.mid(1);
    edit.changeIf(
        [&captions](const PrintRow &row) {
            return SameText(row.setname, kGroupTable) && !SameText(row.cfname, u"行号"_s) &&
                   !ContainsText(captions, row.cfname);
        },
        [](PrintRow &r) {
            r.ifp = u"false"_s;
            // Gives up the old number: if the column at AB3 leaves the grid, the next one moves up
            // to AB3, and two rows would share that idstring.
            r.idstring = r.cfname;
        });
}

void KeepCompany(LayoutEdit &edit, const DocumentPrint &print)
{
    struct CompanyItem {
        QString caption;
        QString name;
        int ord;
        bool printed;
    };
    static const QList<CompanyItem> items{
        {u"公司全称"_s, u"单位全名"_s, 2, true},  {u"公司地址"_s, u"单位地址"_s, 2, true},
        {u"公司电话"_s, u"单位电话"_s, 3, true},  {u"税务登记号"_s, u"税号"_s, 3, false},
        {u"开户银行"_s, u"开户银行"_s, 3, false}, {u"帐号"_s, u"帐号"_s, 3, false},
        {u"网址"_s, u"网址"_s, 3, false},         {u"电子邮件"_s, u"电子邮件"_s, 3, false}};
    for (const CompanyItem &item : items) {
        // A missing company entry leaves its footer item as it is; an entry present but empty
        // clears the content.
        if (!print.company.contains(item.name))
            continue;
        const QString value = print.company.value(item.name);
        // The item is found by its print caption, while the value comes from the company data
        // under another name, such as "公司全称" from "单位全名".
        if (PrintRow *row = edit.find(kGroupFooter, item.caption)) {
            edit.change(*row, [&value](PrintRow &r) {
                r.content = value;
                r.ptype = kNameValue;
            });
            continue;
        }
        PrintRow added = NewItem(kGroupFooter, item.caption, item.ord, kNameValue);
        added.content = value;
        // The default flag applies to a new item only, so an existing choice to print or hide it
        // is kept.
        added.ifp = item.printed ? u"true"_s : u"false"_s;
        edit.append(added);
    }
}

void AppendLines(PrintTable &table, const QList<QStringList> &lines)
{
    for (const QStringList &line : lines)
        table.append(line);
}

} // namespace

QString DocumentLayoutName(const QString &entryName)
{
    return EntryStem(entryName) + u"打印"_s;
}

void PrepareDocumentLayout(PrintLayoutStore &store, const DocumentPrint &print)
{
    LayoutEdit edit(store);
    KeepHeaderFields(edit, print);
    KeepTotals(edit, print);
    KeepCapitals(edit, print);
    KeepColumns(edit, print.grid);
    // Has to follow the steps above: it judges rows by the captions, types and keys they have just
    // written.
    CleanUp(edit, print);
    KeepCompany(edit, print);
    KeepFooter(edit, print.runner, {1, 4, 5});
}

std::optional<QStringList> DocumentMemoLines(const DocumentPrint &print)
{
    std::optional<QStringList> lines;
    for (const HeaderItem &field : print.header)
        if (field.memo && field.text)
            lines = field.text->split(u'\n');
    return lines;
}

void FillDocumentTable(PrintTable &table, const DocumentPrint &print)
{
    // The column count comes from the main grid and also serves the raw material lines, so both
    // grids need the same column layout.
    table.create(PrintColumnNames(int(print.grid.captions.size())));
    if (!print.rawMaterials) {
        AppendLines(table, print.grid.lines);
        return;
    }
    // The heading stands in the second column, as the first holds the row numbers. Raw materials
    // come before the finished goods.
    table.append({QString(), u"原材料："_s});
    AppendLines(table, print.rawMaterials->lines);
    table.append({QString(), u"成品："_s});
    AppendLines(table, print.grid.lines);
}

} // namespace kalvo::client
