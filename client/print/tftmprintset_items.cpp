// The label dialog's items: the layout's items in the check list, the
// chosen ones in the grid in print order, and the items the user adds.

#include "client/print/tftmprintset.h"

#include "client/shell/client_context.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The item grid's columns after the print order and the caption.
enum ItemColumn { OrdColumn, CaptionColumn, WidthColumn, LeftColumn, TopColumn, HeightColumn };

// A missing cell, or trimmed text that ParseWireNumber gives no value for, counts as 0.
double CellNumber(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *cell = grid.item(row, column);
    return cell ? ParseWireNumber(cell->text().trimmed()).value_or(0) : 0;
}

} // namespace

// Takes the print order from the row's position (row 0 gives 1), not from the number shown, and
// the idstring from the user data of the order cell. Each row needs its order and caption cells in
// place, as appendGridItem makes them; only the number cells may be missing.
QList<LabelItem> TFtmprintset::gridItems() const
{
    QList<LabelItem> items;
    for (int row = 0; row < itemGrid_->rowCount(); ++row)
        items.append({itemGrid_->item(row, CaptionColumn)->text(),
                      itemGrid_->item(row, OrdColumn)->data(Qt::UserRole).toString(), row + 1,
                      CellNumber(*itemGrid_, row, WidthColumn), CellNumber(*itemGrid_, row, LeftColumn),
                      CellNumber(*itemGrid_, row, TopColumn), CellNumber(*itemGrid_, row, HeightColumn)});
    return items;
}

// Ticks follow what the grid holds at this moment, so the grid has to be filled first. Signals are
// blocked because a tick set here must not pass for the user's: itemChecked would append a second
// grid row for it.
void TFtmprintset::fillItemList()
{
    const QSignalBlocker quiet(itemList_);
    itemList_->clear();
    const QList<LabelItem> chosen = gridItems();
    for (const PrintRow &row : GroupRows(layoutRows(), kLabelItems)) {
        auto *item = new QListWidgetItem(row.cfname, itemList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A layout row without an idstring stays unticked, since a blank would otherwise match any
        // grid row that has a blank one too.
        const bool checked = std::any_of(chosen.begin(), chosen.end(), [&row](const LabelItem &item) {
            return !row.idstring.isEmpty() && SameText(item.idstring, row.idstring);
        });
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Ignores the order number in `item`: the row goes to the end and is numbered by its place, so a
// grid of three rows gets number 4.
void TFtmprintset::appendGridItem(const LabelItem &item)
{
    const int row = itemGrid_->rowCount();
    itemGrid_->insertRow(row);
    auto *ord = new QTableWidgetItem(QString::number(row + 1));
    ord->setFlags(ord->flags() & ~Qt::ItemIsEditable);
    // The idstring is kept out of sight here; gridItems and removeGridItem read it back from this
    // cell.
    ord->setData(Qt::UserRole, item.idstring);
    itemGrid_->setItem(row, OrdColumn, ord);
    itemGrid_->setItem(row, CaptionColumn, new QTableWidgetItem(item.cfname));
    // The sequence must match the ItemColumn values from WidthColumn on: width, left, top, height.
    const double numbers[] = {item.width, item.lft, item.tp, item.height};
    for (int i = 0; i < 4; ++i)
        itemGrid_->setItem(row, WidthColumn + i, new QTableWidgetItem(FormatWireNumber(numbers[i])));
}

// Closes the gap in the print order that the removed row leaves.
void TFtmprintset::removeGridItem(const QString &idstring)
{
    // Runs from the bottom up because removeRow shifts the rows below it; going down would skip
    // the row after a removed one.
    for (int row = itemGrid_->rowCount() - 1; row >= 0; --row)
        if (SameText(itemGrid_->item(row, OrdColumn)->data(Qt::UserRole).toString(), idstring))
            itemGrid_->removeRow(row);
    for (int row = 0; row < itemGrid_->rowCount(); ++row)
        itemGrid_->item(row, OrdColumn)->setText(QString::number(row + 1));
}

void TFtmprintset::itemChecked(QListWidgetItem *item)
{
    // Looks the item up by its caption. A tick therefore starts from the sizes in the stored
    // layout, not from those the grid showed before an untick, and a caption with no stored row
    // changes nothing.
    const std::optional<PrintRow> row =
        PrintLayoutStore(context_.settingsDatabase(), PrintName).item(kLabelItems, item->text());
    if (!row)
        return;
    if (item->checkState() == Qt::Checked)
        appendGridItem({row->cfname, row->idstring, 0, row->width, row->lft, row->tp, row->height});
    else
        removeGridItem(row->idstring);
}

void TFtmprintset::AddItemClick()
{
    // Only the tab at index 2 takes new items; the refusal starts with the current tab's own
    // title.
    if (pages_->currentIndex() != 2) {
        ui::ShowMessage(pages_->tabText(pages_->currentIndex()) + u"不能添加打印项目。"_s);
        return;
    }
    const QStringList answers = context_.ShowDialog(u"打印项目名称"_s);
    if (answers.isEmpty() || answers.first().isEmpty())
        return;
    const QString name = answers.first();
    PrintLayoutStore store(context_.settingsDatabase(), PrintName);
    // Captions must be unique among the label items, since itemChecked and DeleteItemClick find
    // the stored row by caption alone.
    if (store.item(kLabelItems, name)) {
        ui::ShowMessage(u"项目名称不能重复，请重新输入。"_s);
        return;
    }
    PrintRow row;
    row.setname = kLabelItems;
    // The name serves as both caption and idstring; the ptype set next is what later lets
    // DeleteItemClick remove the item.
    row.cfname = row.idstring = name;
    row.ptype = u"名"_s;
    store.append(row);
    const QSignalBlocker quiet(itemList_);
    auto *item = new QListWidgetItem(name, itemList_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void TFtmprintset::DeleteItemClick()
{
    if (pages_->currentIndex() == 0)
        ui::ShowMessage(u"页面设置不能删除打印项目。"_s);
    if (pages_->currentIndex() != 2)
        return;
    QListWidgetItem *item = itemList_->currentItem();
    if (!item) {
        ui::ShowMessage(u"请先选中需要删除的项目。"_s);
        return;
    }
    if (!ui::AskYesNo(u"是否真的删除此项目？"_s))
        return;
    PrintLayoutStore store(context_.settingsDatabase(), PrintName);
    const std::optional<PrintRow> row = store.item(kLabelItems, item->text());
    // Only rows with the ptype that AddItemClick writes can go. A list entry with no stored row
    // passes this check and just leaves the list.
    if (row && row->ptype != u"名") {
        ui::ShowMessage(u"不能删除系统项目。"_s);
        return;
    }
    if (row) {
        store.remove(row->id);
        removeGridItem(row->idstring);
    }
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete itemList_->takeItem(itemList_->row(item));
}

} // namespace kalvo::client
