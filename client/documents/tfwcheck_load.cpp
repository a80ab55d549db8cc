// What the build of the entry window puts into its buffers: a stored
// document for editing or viewing, the defaults and number previews of a new
// one, a caller's preset customer and agent, the shown values of chosen
// fields, a retail customer's member discount and the lines of the grids;
// and the word that a new document of a store cannot be saved before the
// account set has a store.

#include "client/documents/customer_profile.h"
#include "client/documents/entry_checks.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/client_context.h"
#include "client/shell/sql_text.h"
#include "client/shell/tdata.h"
#include "platform/ui/prompter.h"
#include "common/wire_number.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Settings group with the prefix and the current number of both previews, the document's and the
// retail customer's.
const QString kNumberGroup = u"自动编号配置"_s;
const QString kNoStoreHint =
    u"帐套中还没有分店仓库，单据无法保存。请先在菜单“基本信息”→“分店仓库”中添加分店仓库。"_s;

// The entry name of a stored document's kind; a template is entered under its document's name.
QString EntryNameOfKind(QString kind)
{
    // The ending is two characters long, so chop(2) removes exactly that; a kind without it goes
    // to EntryNameOf unchanged.
    if (kind.endsWith(u"模板"))
        kind.chop(2);
    return EntryNameOf(kind);
}

// The value of `key` in "key=value" items.
QString PresetValue(const QStringList &items, const QString &key)
{
    // The first item whose key matches, in any letter case, wins. The value is all that follows
    // the first "=", so "agentid=5=6" gives "5=6"; an item without "=" gives an empty text, as a
    // missing key does.
    for (const QString &item : items)
        if (item.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
            return item.section(u'=', 1);
    return {};
}

} // namespace

// Fills the buffers that showChosenValue and fillLines read later, so it has to run before them.
// Viewing takes the entry name from the stored kind, because paging can land on a document of
// another kind than the one shown before.
void TFwcheck::loadStored(bool view)
{
    RemoteData &server = context_.data();
    const QString id = QString::number(DocumentId);
    storedHeader_ = server.open(DataSetProvider1, u"select * from "_s + layout_.mainTable + u" where id="_s + id);
    if (view)
        EntryName = storedHeader_.isEmpty() ? u"录入"_s : EntryNameOfKind(storedHeader_.first().text(u"djtype"));
    header_.clear();
    // An id that finds no record leaves the header cleared, so nothing of an earlier document
    // stays in it.
    if (!storedHeader_.isEmpty())
        header_.copyByPosition(storedHeader_.first(), storedHeader_.columnCount());
    storedLines_ =
        server.open(DataSetProvider1, u"select * from "_s + layout_.detailTable + u" where checkid="_s + id);
    // One query fetches every goods or subject the lines refer to, and fillLines then needs no
    // query per line. For a goods document with id 12 it selects the goods whose id is among the
    // goodsid values of the detail lines with checkid=12.
    const bool goods = entryKind().goodsLines(); // else the lines refer to subjects
    const QString items = goods ? u"goods"_s : u"subject"_s;
    const QString key = goods ? u"goodsid"_s : u"subjectid"_s;
    items_ = server.open(DataSetProvider3, u"select * from %1 where id in (select %2 from %3 where checkid=%4)"_s.arg(
                                               items, key, layout_.detailTable, id));
}

// Resets what applyDefault may switch on, so it has to come before applyDefaults; run afterwards
// it would drop the flags and the customer preview. Both flags travel with the save, so one left
// over from an earlier build would be sent with the wrong document.
void TFwcheck::readCounters()
{
    AutoNumber = false;
    CustomerAutoNumber = false;
    customerPreview_.clear();
}

// Reads the last document once and hands it to every field's default. When the settings hold no
// integer id, or the id finds nothing, `previous` stays empty and the fields that repeat the last
// value are left blank. The header is cleared here, so presets must be applied afterwards.
void TFwcheck::applyDefaults()
{
    db::RowSet previous;
    if (const auto lastId = ParseWireInteger(settings_.value(u"标识"_s, u"maincheck"_s)))
        previous = context_.data().open(DataSetProvider1,
                                     u"select * from "_s + layout_.mainTable + u" where id="_s + QString::number(*lastId));
    header_.clear();
    for (const LayoutRow &row : std::as_const(layout_.header))
        applyDefault(row, previous);
}

// Sets one header field from its layout default. The marker words are tested first, together with
// the fields they belong to; what is left is either the display text of a referenced record or a
// literal value.
void TFwcheck::applyDefault(const LayoutRow &row, const db::RowSet &previous)
{
    const qint64 documentCounter = settings_.value(kNumberGroup, u"单据自动编号当前号码"_s).toLongLong();
    const qint64 customerCounter = settings_.value(kNumberGroup, u"零售客户自动编号当前号码"_s).toLongLong();
    if (row.def == u"上一次的值") {
        if (!previous.isEmpty() && previous.columnIndex(row.keyField()) >= 0)
            header_.setText(row.keyField(), previous.first().text(row.keyField()));
    } else if (row.def == u"当前日期" && row.efname == u"rq") {
        header_.setText(u"rq", context_.login().WorkDate);
    } else if (row.def == u"自动编号" && row.efname == u"number") {
        // The number shown is a preview of the current counter; the flag tells the server at
        // saving that the number was an automatic one.
        AutoNumber = true;
        header_.setText(u"number", PreviewNumber(settings_.value(kNumberGroup, u"单据自动编号前缀"_s), documentCounter));
    } else if (row.def == u"自动编号" && row.efname == u"number,customerid,id" && documentKind() == kind::kRetail) {
        // The preview is kept apart from the header, whose field here holds the customer's id and
        // not a number; showChosenValue puts it into the edit.
        CustomerAutoNumber = true;
        customerPreview_ = PreviewNumber(settings_.value(kNumberGroup, u"零售客户自动编号前缀"_s), customerCounter);
    } else if (!row.def.isEmpty() && row.hasTriple()) {
        // The default is what the user would see, such as a name, while the header stores the
        // record's id. The first record with that display text is taken; without one the field
        // stays empty.
        const db::RowSet found = context_.data().open(
            DataSetProvider3, u"select * from "_s + row.etname + u" where "_s + row.displayField() + u"="_s + SqlText(row.def));
        if (!found.isEmpty())
            header_.setText(row.keyField(), found.first().text(row.idField()));
    } else if (!row.def.isEmpty()) {
        header_.setText(row.efname, row.def);
    }
}

// A document that names a store is refused without one; a fresh account set
// has none, so the window says where stores are added.
void TFwcheck::warnWithoutStore()
{
    // The store table is queried only when the layout has one of the two store fields. The message
    // does not stop the build of the window.
    const bool namesStore = layout_.headerField(u"name,jhstoreid,id") || layout_.headerField(u"name,chstoreid,id");
    if (namesStore && context_.data().open(DataSetProvider3, u"select id from store"_s).isEmpty())
        ui::ShowMessage(kNoStoreHint);
}

// Presets apply once, to a receipt or a retail bill only. They overwrite defaults, so they belong
// after applyDefaults, which clears the header.
void TFwcheck::applyPresets()
{
    if (!PresetValues || (documentKind() != kind::kReceipt && documentKind() != kind::kRetail))
        return;
    // A value that is no integer, or an id without a customer, leaves the customer fields as the
    // defaults set them; the agent is handled on its own below.
    if (const auto customerId = ParseWireInteger(PresetValue(*PresetValues, u"customerid"_s))) {
        const db::RowSet customer = context_.data().open(
            DataSetProvider3, u"select * from customer where id="_s + QString::number(*customerId));
        if (!customer.isEmpty()) {
            const db::Row row = customer.first();
            header_.setText(u"customerid", QString::number(*customerId));
            for (const ProfileField &field : CustomerProfileFields())
                header_.setText(field.header, row.text(field.customer));
        }
    }
    if (const QString agent = PresetValue(*PresetValues, u"agentid"_s); !agent.isEmpty())
        header_.setText(u"agentid", agent);
    // Dropped even if the customer was not found, so that a later build does not put the presets
    // over what the user has entered since.
    PresetValues.reset();
    PresetApplied = u"ok"_s;
}

// The plain edit of a chosen field shows the referenced record's display field.
void TFwcheck::showChosenValue(HeaderControl &control)
{
    const LayoutRow &row = control.row;
    auto *edit = qobject_cast<QLineEdit *>(control.input);
    if (!edit || row.wobject != u"edit")
        return;
    const bool retail = documentKind() == kind::kRetail && !control.below;
    // Shown first, as a fallback: with no customer chosen the key is 0 and the preview stays,
    // while a customer found below replaces it.
    if (retail && row.efname == u"number,customerid,id" && CustomerAutoNumber)
        edit->setText(customerPreview_);
    const qint64 key = header_.integer(row.keyField());
    if (key == 0 || row.etname.isEmpty())
        return;
    const db::RowSet found = context_.data().open(
        DataSetProvider3, u"select * from "_s + row.etname + u" where "_s + row.idField() + u"="_s + QString::number(key));
    if (found.isEmpty())
        return;
    edit->setText(found.columnIndex(row.displayField()) >= 0 ? found.first().text(row.displayField()) : QString());
    // The number field of a retail bill refers to the same customer, so only the name field sets
    // the discount.
    if (retail && row.efname == u"name,customerid,id")
        applyMemberDiscount(found.first());
}

// Looks up the rate by the customer's hyjb and jf; when no rate is found, DiscountRate keeps its
// value.
void TFwcheck::applyMemberDiscount(const db::Row &customer)
{
    if (const auto rate = MemberDiscountRate(settings_.discountRows(), customer.text(u"hyjb"), customer.number(u"jf")))
        DiscountRate = *rate;
}

// Shows the stored lines in one grid, using the records loadStored read. Without a stored result
// it returns at once and the grid stays as it is.
void TFwcheck::fillLines(DetailGrid &grid, int index)
{
    if (storedLines_.columnCount() == 0)
        return;
    QHash<QString, qsizetype> itemRow;
    for (qsizetype k = 0; k < items_.size(); ++k)
        itemRow.insert(items_[k].text(u"id"), k);
    const bool assembly = documentKind() == kind::kAssembly, returns = entryKind().returns;
    // An assembly splits its lines over two grids: the first leaves out the finished goods, the
    // second the raw materials. saveDocument packs the grids with the same two words, so both
    // places must agree.
    const QString skipped = !assembly ? QString() : (index == 0 ? u"成品"_s : u"原材料"_s);
    int r = 1;
    for (const db::Row &line : storedLines_) {
        if (!skipped.isEmpty() && line.text(u"sptype") == skipped)
            continue;
        grid.ensureRow(r);
        for (int column = kFirstFieldColumn; column < grid.columnCount(); ++column) {
            const LayoutRow &row = *grid.columns().rowAt(column);
            if (!row.chosen()) {
                // A return is shown with the opposite sign of what is stored: a number of -5
                // appears as 5. An empty text stays empty and does not become a zero.
                const bool negated = returns && QStringList{u"number"_s, u"je"_s, u"tax"_s, u"untaxje"_s}.contains(row.efname);
                const QString text = line.has(row.efname) ? line.text(row.efname) : QString();
                grid.setCell(r, column, negated && !text.isEmpty() ? FormatWireNumber(-line.number(row.efname)) : text);
                continue;
            }
            const QString key = line.has(row.keyField()) ? line.text(row.keyField()) : QString();
            const auto item = itemRow.constFind(key);
            const bool found = item != itemRow.cend() && items_.columnIndex(row.displayField()) >= 0;
            grid.setCell(r, column, found ? items_[*item].text(row.displayField()) : QString());
            // The key is written even when its item was not found; only the shown text is empty
            // then.
            grid.setCell(r, kKeyColumn, key);
            if (item != itemRow.cend() && documentKind() == kind::kRetail) {
                RowPointRates.insert(r, items_[*item].text(u"jfl"));
                RowDiscountFlags.insert(r, items_[*item].text(u"ifdz"));
            }
        }
        // Kept by grid row together with the goods id, so that packLines can tell whether the row
        // still holds the same goods.
        if (index == 0 && entryKind().order)
            OrderReceived.insert(r, {line.text(u"goodsid"), line.text(u"sfnumberhj")});
        // Counts only the lines shown, so skipped ones leave no gaps in the grid.
        ++r;
    }
}

} // namespace kalvo::client
