// Loading the entry window's document: a stored document for editing or
// viewing, the defaults and number previews of a new one, a caller's preset
// customer and agent, and the stored lines into the grids.

#include "client/documents/customer_profile.h"
#include "client/documents/detail_grid.h"
#include "client/documents/entry_checks.h"
#include "client/documents/entry_document.h"
#include "client/documents/header_choosing.h"

#include "client/shell/client_context.h"
#include "client/core/record_checks.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/wire_number.h"
#include "platform/db/settings_row.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Group of the numbering settings; prefixes and current numbers are both read from it.
const QString kNumberGroup = u"自动编号配置"_s;

// The value of `key` in "key=value" items.
QString PresetValue(const QStringList &items, const QString &key)
{
    // The key is compared without letter case, and the value is everything after the first "=":
    // "agentid=a=b" gives "a=b". The first matching item wins.
    for (const QString &item : items)
        if (item.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
            return item.section(u'=', 1);
    return {};
}

// The current number of a numbering kind ("单据", "零售客户").
qint64 NumberingCounterOf(const EntrySettings &settings, const QString &kind)
{
    // The setting's name is put together from the kind, for example "单据自动编号当前号码". The same name
    // goes to the conversion along with the value.
    const QString name = kind + u"自动编号当前号码"_s;
    return db::SettingWholeNumber(name, settings.value(kNumberGroup, name));
}

} // namespace

// The order matters. Column rules are written to the settings database before the layout is read
// from it, and the header record needs the layout's main table. Presets come after the defaults so
// that they win over them, and a document to be changed is loaded last, so its stored header
// replaces anything set before.
void EntryDocument::load()
{
    adjustLayoutRows();
    // These are keyed by grid row; entries left from an earlier show would attach themselves to
    // the new document's lines.
    pointRates_.clear();
    discountFlags_.clear();
    delivered_.clear();
    discountRate_ = 0;
    // A record set without columns tells showStoredLines that no stored document was loaded.
    storedLines_ = {};
    layout_ = ReadEntryLayout(context_.settingsDatabase(), entryName_);
    header_ = TypedRecord::OfTable(context_.data(), layout_.mainTable);
    lineRecord_ = TypedRecord::OfTable(context_.data(), layout_.detailTable);
    if (action_ == u"查看") {
        loadStored(true);
        // loadStored may have replaced the entry name by that of the stored kind, so the fields
        // are read again under the new name. The tables stay those the document was actually found
        // in, which the header and line records were also built on.
        const EntryLayout tables = layout_;
        layout_ = ReadEntryLayout(context_.settingsDatabase(), entryName_);
        layout_.mainTable = tables.mainTable;
        layout_.detailTable = tables.detailTable;
    }
    autoNumber_ = false;
    customerAutoNumber_ = false;
    customerPreview_.clear();
    if (action_ == u"添加")
        applyDefaults();
    applyPresets();
    if (action_ == u"修改")
        loadStored(false);
}

// The retail price column and an order's delivered quantities follow the
// settings and the action; the rows of this machine's layout are changed.
void EntryDocument::adjustLayoutRows()
{
    // The flags are written to the database, not to layout_, and so take effect only through a
    // later ReadEntryLayout.
    db::Connection &health = context_.settingsDatabase();
    if (kind() == kind::kRetail)
        AdjustRetailPriceColumn(health, settings_.on(u"其它配置"_s, u"零售单中的价格不可以修改"_s));
    if (entryKind().order)
        AdjustOrderColumns(health, entryName_, action_);
}

void EntryDocument::loadStored(bool view)
{
    RemoteData &server = context_.data();
    const QString id = QString::number(id_);
    const db::RowSet storedHeader =
        server.open(DataSetProvider1, u"select * from "_s + layout_.mainTable + u" where id="_s + id);
    // The entry name is settled here, before entryKind is asked below, so the lines are read as
    // the stored document's kind requires. Without a stored header the name is just "录入".
    if (view)
        entryName_ =
            storedHeader.isEmpty() ? u"录入"_s : EntryNameOf(KindOfTemplate(storedHeader.first().text(u"djtype")));
    header_.clear();
    // By position, which fits because the header record and this query both take all columns of
    // the same main table.
    if (!storedHeader.isEmpty())
        header_.copyByPosition(storedHeader.first(), storedHeader.columnCount());
    storedLines_ = server.open(DataSetProvider1, u"select * from "_s + layout_.detailTable + u" where checkid="_s + id);
    const bool goods = entryKind().goodsLines(); // else the lines refer to subjects
    const QString items = goods ? u"goods"_s : u"subject"_s;
    const QString key = goods ? u"goodsid"_s : u"subjectid"_s;
    // Fetches in one query the items that the lines refer to, so showStoredLines can look them up
    // by id instead of asking the server for each line.
    items_ = server.open(DataSetProvider3, u"select * from %1 where id in (select %2 from %3 where checkid=%4)"_s.arg(
                                               items, key, layout_.detailTable, id));
}

void EntryDocument::applyDefaults()
{
    db::RowSet previous;
    // The setting holds the id of an earlier document. If it is no number, previous stays empty
    // and the fields that repeat the last value stay blank.
    if (const auto lastId = ParseWireInteger(settings_.value(u"标识"_s, u"maincheck"_s)))
        previous = context_.data().open(DataSetProvider1, u"select * from "_s + layout_.mainTable + u" where id="_s +
                                                              QString::number(*lastId));
    header_.clear();
    for (const LayoutRow &row : std::as_const(layout_.header))
        applyDefault(row, previous);
}

void EntryDocument::applyDefault(const LayoutRow &row, const db::RowSet &previous)
{
    // The special words come first and the general cases last, since a default that matches none
    // of them is taken as a name to look up or as literal text.
    if (row.def == u"上一次的值") {
        // The earlier document may lack the column, so both the row and the column are checked
        // before the copy.
        if (!previous.isEmpty() && previous.columnIndex(row.keyField()) >= 0)
            header_.setText(row.keyField(), previous.first().text(row.keyField()));
    } else if (row.def == u"当前日期" && row.efname == u"rq") {
        header_.setText(u"rq", context_.login().WorkDate);
    } else if (row.def == u"自动编号" && row.efname == u"number") {
        // The header gets a preview only; the flag says that the server gives the number on
        // saving.
        autoNumber_ = true;
        header_.setText(u"number", PreviewNumber(settings_.value(kNumberGroup, u"单据自动编号前缀"_s),
                                                 NumberingCounterOf(settings_, u"单据"_s)));
    } else if (row.def == u"自动编号" && row.efname == u"number,customerid,id" && kind() == kind::kRetail) {
        // The customer's number is kept apart from the header, whose own number field belongs to
        // the document.
        customerAutoNumber_ = true;
        customerPreview_ = PreviewUntakenNumber(context_.data(), u"customer"_s,
                                                settings_.value(kNumberGroup, u"零售客户自动编号前缀"_s),
                                                NumberingCounterOf(settings_, u"零售客户"_s));
    } else if (!row.def.isEmpty() && row.hasTriple()) {
        // A default partner is one the kind may name.
        const QString condition = row.displayField() + u"="_s + SqlText(row.def);
        // The default is a display text, while the header stores a key: the row whose display
        // field equals the text is searched, and its id goes into the key field. If nothing is
        // found the field stays empty.
        const db::RowSet found = context_.data().open(
            DataSetProvider3, row.etname == u"customer" ? PartnerRowsSql(entryKind(), condition)
                                                        : u"select * from "_s + row.etname + u" where "_s + condition);
        if (!found.isEmpty())
            header_.setText(row.keyField(), found.first().text(row.idField()));
    } else if (!row.def.isEmpty()) {
        header_.setText(row.efname, row.def);
    }
}

void EntryDocument::applyPresets()
{
    // Presets apply to receipts and retail bills only; for other kinds presetApplied stays empty.
    if (!presetValues_ || (kind() != kind::kReceipt && kind() != kind::kRetail))
        return;
    if (const auto customerId = ParseWireInteger(PresetValue(*presetValues_, u"customerid"_s))) {
        const db::RowSet customer = context_.data().open(DataSetProvider3, u"select * from customer where id="_s +
                                                                               QString::number(*customerId));
        if (!customer.isEmpty()) {
            const db::Row row = customer.first();
            header_.setText(u"customerid", QString::number(*customerId));
            // The profile maps customer columns to header fields, so the header shows the
            // customer's data as if the customer had been chosen by hand.
            for (const ProfileField &field : CustomerProfileFields())
                header_.setText(field.header, row.text(field.customer));
        }
    }
    // Set after the customer's profile, so an agent named by the caller has the last word.
    if (const QString agent = PresetValue(*presetValues_, u"agentid"_s); !agent.isEmpty())
        header_.setText(u"agentid", agent);
    // Used once: a later load of the same object finds no presets and leaves the header to its
    // other sources.
    presetValues_.reset();
    presetApplied_ = u"ok"_s;
}

void EntryDocument::showStoredLines(DetailGrid &grid, int index)
{
    if (storedLines_.columnCount() == 0)
        return;
    QHash<QString, qsizetype> itemRow;
    // Maps an item's id to its position in items_, so each line finds its goods or subject without
    // a search.
    for (qsizetype k = 0; k < items_.size(); ++k)
        itemRow.insert(items_[k].text(u"id"), k);
    const bool assembly = kind() == kind::kAssembly, returns = entryKind().returns;
    // In a 拆装/生产单 both grids come from one line table, told apart by `sptype`: grid 0 skips the
    // finished goods and grid 1 the raw materials. Other kinds skip nothing.
    const QString skipped = !assembly ? QString() : (index == 0 ? u"成品"_s : u"原材料"_s);
    // Grid rows count from 1, and r moves on only for a line that is shown, so skipped lines leave
    // no gaps.
    int r = 1;
    for (const db::Row &line : storedLines_) {
        if (!skipped.isEmpty() && line.text(u"sptype") == skipped)
            continue;
        grid.ensureRow(r);
        for (int column = kFirstFieldColumn; column < grid.columnCount(); ++column) {
            const LayoutRow &row = *grid.columns().rowAt(column);
            if (!row.chosen()) {
                // Returns are stored with the opposite sign to the one entered: a stored number of
                // -5 is shown as 5. Price and discount keep their sign, and an empty text stays
                // empty rather than becoming 0.
                const bool negated =
                    returns && QStringList{u"number"_s, u"je"_s, u"tax"_s, u"untaxje"_s}.contains(row.efname);
                const QString text = line.has(row.efname) ? line.text(row.efname) : QString();
                grid.setCell(r, column, negated && !text.isEmpty() ? FormatWireNumber(-line.number(row.efname)) : text);
                continue;
            }
            const QString key = line.has(row.keyField()) ? line.text(row.keyField()) : QString();
            const auto item = itemRow.constFind(key);
            // A chosen column shows a field of the item, not of the line. When the item or the
            // field is missing the cell is blank, but the key is still written below, so the line
            // keeps its reference.
            const bool found = item != itemRow.cend() && items_.columnIndex(row.displayField()) >= 0;
            grid.setCell(r, column, found ? items_[*item].text(row.displayField()) : QString());
            grid.setCell(r, kKeyColumn, key);
            // The points rate and the discount flag come from the goods record and have no cell of
            // their own, so they are kept by row.
            if (item != itemRow.cend() && kind() == kind::kRetail)
                markLine(r, items_[*item].text(u"jfl"), items_[*item].text(u"ifdz"));
        }
        // Stored together with the goods id, which lets delivered() notice that the row has since
        // been given other goods.
        if (index == 0 && entryKind().order)
            delivered_.insert(r, {line.text(u"goodsid"), line.text(u"sfnumberhj")});
        ++r;
    }
}

} // namespace kalvo::client
