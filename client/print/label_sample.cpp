/*
 * Writes one goods' values into the rows of the label layout, updating the rows that exist and
 * appending the others. WriteLabelSample reads the rows once, inside its transaction, and hands
 * that snapshot to WriteBarcode and WriteItem, which look up their row in it.
 */
#include "client/print/label_sample.h"

#include "client/print/label_settings.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

struct SampleItem {
    const char16_t *caption;
    const char16_t *field;
};

constexpr SampleItem kGoodsItems[] = {{u"编号", u"number"},  {u"全名", u"name"},      {u"单位", u"unit"},
                                      {u"价格", u"lsprice"}, {u"调拨价", u"dbprice"}, {u"产地", u"cd"},
                                      {u"供货商", u"ghs"}};
const QString kAgentField = u"jsr"_s;

// Matches on `efname`, the column name, since captions can be changed; the first match counts.
std::optional<PrintRow> ItemByField(const QList<PrintRow> &rows, const QString &field)
{
    for (const PrintRow &row : GroupRows(rows, kLabelItems))
        if (SameText(row.efname, field))
            return row;
    return std::nullopt;
}

// The item printing `field`: its content (and caption, when `renamed`)
// written, or a new printed item made.
void WriteItem(PrintLayoutStore &store, const QList<PrintRow> &rows, const QString &field, const QString &content,
               const QString &caption, const QString &ptype, bool renamed = false)
{
    std::optional<PrintRow> row = ItemByField(rows, field);
    if (row) {
        // An existing item keeps its place, whether it prints and, unless `renamed`, its caption;
        // only the content is replaced.
        row->content = content;
        if (renamed)
            row->cfname = caption;
        store.update(*row);
        return;
    }
    PrintRow item;
    item.setname = kLabelItems;
    item.cfname = caption;
    item.efname = item.idstring = field;
    item.content = content;
    item.ptype = ptype;
    item.ifp = u"true"_s;
    item.ord = 1;
    store.append(item);
}

void WriteBarcode(PrintLayoutStore &store, const QList<PrintRow> &rows, const QString &number)
{
    // A found row keeps its barcode kind, place and printed flag; only the number changes.
    const PrintRow *found = FindSetting(rows, kBarcodeSetting);
    if (found) {
        PrintRow row = *found;
        row.content = number;
        store.update(row);
        return;
    }
    PrintRow row;
    row.setname = row.idstring = kBarcodeSetting;
    row.content = number;
    row.ptype = u"名+值"_s;
    row.ifp = u"true"_s;
    // In this row `ord` holds the barcode kind, not a position.
    row.ord = int(LabelBarcode::Ean13);
    row.lft = 2;
    row.tp = 2;
    row.height = 11;
    store.append(row);
}

} // namespace

void WriteLabelSample(PrintLayoutStore &store, const db::Row &goods, const std::optional<QString> &agentName)
{
    db::Transaction transaction(store.connection());
    const QList<PrintRow> rows = store.rows();
    WriteBarcode(store, rows, goods.text(u"number"));
    for (const SampleItem &item : kGoodsItems) {
        const QString field = QString::fromUtf16(item.field);
        WriteItem(store, rows, field, goods.text(field), QString::fromUtf16(item.caption), u"名+值"_s);
    }
    if (agentName) {
        // The name is part of the caption, so the caption of an existing row must be rewritten
        // too; otherwise it would keep the previous agent's name.
        const QString caption = u"经手人："_s + *agentName;
        WriteItem(store, rows, kAgentField, *agentName, caption, u"名"_s, true);
    }
    transaction.commit();
}

} // namespace kalvo::client
