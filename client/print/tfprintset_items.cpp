// The print dialog's item commands (ticking, adding, deleting) and its three outputs.

#include "client/print/picked_items_model.h"
#include "client/print/tfprintset.h"

#include "platform/ui/prompter.h"

#include <QListWidget>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// SpeedButton3Click stamps this kind on a new row and IsUserItem tests for it, so the two must
// agree or an added item could not be deleted again.
const QString kUserItemKind = u"名"_s;

// The refusals of adding and deleting on the tabs without items, by tab index.
const QHash<int, QString> kNoAdding = {
    {0, u"页面设置不能添加打印项目。"_s}, {1, u"表格设置不能添加打印项目。"_s}, {5, u"其它设置不能添加打印项目。"_s}};
const QHash<int, QString> kNoDeleting = {{0, u"页面设置不能删除打印项目。"_s}, {5, u"其它设置不能删除打印项目。"_s}};

// Items the operator added: table columns fed by a print column, other items of the kind "名".
bool IsUserItem(const PrintRow &row)
{
    return SameText(row.setname, kGroupTable) ? row.efname.contains(u"AB"_s) : row.ptype == kUserItemKind;
}

} // namespace

QString TFprintset::currentGroup() const
{
    const int tab = tabs_->currentIndex();
    // Tab 0 is the page tab, so the groups sit one tab further on: tab 1 gives kItemGroups[0], and
    // with four groups tab 5 falls outside and gives an empty name.
    return tab >= 1 && tab <= int(kItemGroups.size()) ? kItemGroups[tab - 1] : QString();
}

void TFprintset::CheckListClickCheck(const QString &group, QListWidgetItem *entry)
{
    const std::optional<PrintRow> row = store_.item(group, entry->text());
    if (!row)
        return;
    if (entry->checkState() == Qt::Checked)
        picked_[group]->pick(*row);
    else
        picked_[group]->unpick(row->idstring);
}

void TFprintset::SpeedButton3Click()
{
    if (kNoAdding.contains(tabs_->currentIndex()))
        return ui::ShowMessage(kNoAdding[tabs_->currentIndex()]);
    const QString group = currentGroup();
    const QString name = askName_();
    if (name.isEmpty())
        return;
    // Ticking and deleting find a row by group and caption, so two items of one group must not
    // share a caption.
    if (store_.item(group, name))
        return ui::ShowMessage(u"项目名称不能重复，请重新输入。"_s);
    PrintRow row;
    row.setname = group;
    row.cfname = name;
    row.idstring = name;
    row.ptype = kUserItemKind;
    row.ifp = u"true"_s;
    row.width = 25;
    store_.append(row);
    // Marks the changes below as filling: setting flags and check state emits itemChanged, and the
    // new item starts unticked and unpicked.
    filling_ = true;
    auto *entry = new QListWidgetItem(name, checkLists_[group]);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    filling_ = false;
}

void TFprintset::SpeedButton4Click()
{
    if (kNoDeleting.contains(tabs_->currentIndex()))
        return ui::ShowMessage(kNoDeleting[tabs_->currentIndex()]);
    const QString group = currentGroup();
    QListWidget *list = checkLists_[group];
    QListWidgetItem *entry = list->currentItem();
    if (!entry)
        return ui::ShowMessage(u"请先选中需要删除的项目。"_s);
    if (!ui::AskYesNo(u"是否真的删除此项目？"_s))
        return;
    const std::optional<PrintRow> row = store_.item(group, entry->text());
    if (!row)
        return;
    if (!IsUserItem(*row))
        return ui::ShowMessage(u"不能删除系统项目。"_s);
    // The caption is still read from the entry for the picked list, so the entry goes last.
    // takeItem hands ownership to the caller, hence the delete.
    store_.remove(row->id);
    picked_[group]->removeCaption(entry->text());
    delete list->takeItem(list->row(entry));
}

void TFprintset::output(void (PrintJob::*run)(PrintSettings &))
{
    // The job works on a copy and may change it, so the copy is shown and then read back from the
    // controls. Taking saved_ from the controls rather than from the copy compares like with like:
    // a spin box that clips a value would otherwise count as an unsaved change.
    PrintSettings current = settings();
    (job_.*run)(current);
    showSettings(current);
    saved_ = settings();
}

void TFprintset::SpeedButton10Click()
{
    output(&PrintJob::preview);
}

void TFprintset::SpeedButton11Click()
{
    output(&PrintJob::print);
}

void TFprintset::SpeedButton13Click()
{
    output(&PrintJob::printPdf);
}

void TFprintset::SpeedButton5Click()
{
    output(&PrintJob::exportWorkbook);
}

} // namespace kalvo::client
