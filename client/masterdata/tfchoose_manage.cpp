// The record chooser's managing roles: adding, modifying, viewing and
// deleting records, moving pick-list entries, the stock per store.

#include "client/masterdata/choose_actions.h"
#include "client/masterdata/class_tree_view.h"
#include "client/masterdata/subject_fields.h"
#include "client/masterdata/tfchoose.h"
#include "client/shell/client_context.h"
#include "client/core/delete_question.h"
#include "client/core/goods_distribution.h"
#include "client/core/query_doors.h"
#include "client/shell/window_door.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"

#include <QTableWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace kalvo::client {

bool TFchoose::pickList() const
{
    return IsPickList(layout_.listTable);
}

// With no current row, or no item in the cell, item() returns null and the result is an empty
// string.
QString TFchoose::currentText(int column) const
{
    const QTableWidgetItem *cell = grid_->item(grid_->currentRow(), column);
    return cell ? cell->text() : QString();
}

// One button has three jobs. The partner test comes before the pick-list test, so partner mode
// wins, and ticking the current row is left for the other lists.
void TFchoose::SpeedButton1Click()
{
    if (IsPartnerMode(ChooseMode))
        modifyPartner();
    else if (pickList())
        modifyEntry();
    else
        setTick(true);
}

// Tests in the same order as SpeedButton1Click, so the two buttons act on the same kind of list as
// a pair.
void TFchoose::SpeedButton5Click()
{
    if (IsPartnerMode(ChooseMode))
        deletePartner();
    else if (pickList())
        deleteEntry();
    else
        setTick(false);
}

void TFchoose::SpeedButton8Click()
{
    if (pickList())
        moveEntry(-1);
    else
        search();
}

void TFchoose::SpeedButton6Click()
{
    if (pickList())
        moveEntry(1);
    else
        showDetails();
}

RecordEditor::Result TFchoose::openEditor(const QString &entry, const QString &action, qint64 id)
{
    return Open<RecordEditor>(context_, {.entryName = entry, .action = action, .recordId = id});
}

void TFchoose::SpeedButton2Click()
{
    if (ChooseMode == kSubjectMode)
        PrepareSubjectFields(context_.settingsDatabase(), u"科目录入"_s, QString());
    // A hidden tree is ignored even if it still has a current item, so a node the user cannot see
    // does not decide the kind; AddedKind then gets an empty class path.
    const QTreeWidgetItem *node = tree_->isVisible() ? tree_->currentItem() : nullptr;
    const std::optional<QString> kind = AddedKind(ChooseMode, node ? ItemClassPath(*node) : QString());
    if (!kind) {
        ui::ShowMessage(u"请先选中'零售客户','批发客户','供货商'中的一种,再进行添加。"_s);
        return;
    }
    // An empty right means this addition needs none, so the check is skipped.
    const QString right = AddRight(ChooseMode, *kind);
    if (!right.isEmpty() && !context_.HasRight(right, true))
        return;
    const RecordEditor::Result added = openEditor(*kind + u"录入"_s, u"添加"_s, 0);
    if (!added.saved)
        return;
    Filter = SavedRecordFilter(ChooseMode, added.recordId);
    FormShow();
}

// Empty when no partner has this id; modifyPartner and showRecord then stop without opening the
// editor.
QString TFchoose::partnerKind(qint64 id)
{
    const db::RowSet partner = context_.data().open(DataSetProvider1, PartnerRowSql(id));
    return partner.isEmpty() ? QString() : PartnerKind(partner.first().text(u"class"));
}

void TFchoose::modifyPartner()
{
    const std::optional<qint64> id = currentId();
    if (!id)
        return;
    const QString kind = partnerKind(*id);
    if (kind.isEmpty() || !context_.HasRight(kind + u"录入权限"_s, true))
        return;
    if (!openEditor(kind + u"录入"_s, u"修改"_s, *id).saved)
        return;
    Filter = SavedRecordFilter(ChooseMode, *id);
    FormShow();
}

void TFchoose::modifyEntry()
{
    const std::optional<qint64> id = currentId();
    if (!id || list_.isEmpty())
        return;
    // Noted before the editor opens, so that goToRow can select the same row again after FormShow.
    const int row = grid_->currentRow();
    if (!openEditor(ModeEntry(ChooseMode), u"修改"_s, *id).saved)
        return;
    FormShow();
    goToRow(row);
}

void TFchoose::showRecord(qint64 id)
{
    QString entry = ModeEntry(ChooseMode);
    if (IsPartnerMode(ChooseMode)) {
        const QString kind = partnerKind(id);
        if (kind.isEmpty())
            return;
        // The kind 批发客户 gives the entry 批发客户录入, and the right checked below becomes 批发客户录入权限.
        entry = kind + u"录入"_s;
    }
    if (context_.HasRight(entry + u"权限"_s, true))
        openEditor(entry, u"查看"_s, id);
}

void TFchoose::deleteEntry()
{
    const std::optional<qint64> id = currentId();
    if (!id || list_.isEmpty())
        return;
    const int row = grid_->currentRow();
    if (ui::AskYesNo(kDeleteQuestion))
        context_.data().execute(DataSetProvider1, PickEntryDeleteSql(*id));
    // Runs after a "no" as well. After a deletion the same row number holds the entry that
    // followed the deleted one.
    reopenAt(row);
}

// The server deletes the partner with its case records and price memory, and
// refuses one that still has lent or borrowed goods.
void TFchoose::deletePartner()
{
    const std::optional<qint64> id = currentId();
    if (!id || list_.isEmpty())
        return;
    const int row = grid_->currentRow();
    if (!ui::AskYesNo(kDeleteQuestion)) {
        reopenAt(row);
        return;
    }
    // The partner is read again here instead of being taken from the list, so the kind, the right
    // and the balances are judged on the current data.
    const db::RowSet partner = context_.data().open(DataSetProvider1, PartnerRowSql(*id));
    const QString kind = partner.isEmpty() ? QString() : PartnerKind(partner.first().text(u"class"));
    if (kind.isEmpty() || !context_.HasRight(kind + u"录入权限"_s, true))
        return;
    if (!BalancesClear(partner.first())) {
        ui::ShowMessage(u"此往来客商的应收应付款不为零，不允许删除。"_s);
        return;
    }
    const QString answer =
        context_.data().call(u"writeBaseinfo"_s, {kind + u"录入"_s, u"删除"_s, QString::number(*id), {}, {}});
    // Only "true" means the partner is gone. A plain failure gets the general text, while another
    // answer is shown in the server's own words; in both cases the list is not reopened.
    if (answer != reply::kTrue) {
        ui::ShowMessage(reply::IsFailure(answer) ? reply::kFailed : answer);
        return;
    }
    reopenAt(row);
}

// The entries change places; each row keeps its id, so the order by id
// shows the moved entry one row up or down.
void TFchoose::moveEntry(int step)
{
    const int row = grid_->currentRow(), other = row + step;
    const int numbers = int(HiddenCount(columns_));
    // Beyond either end item() returns null: from row 0 a step of -1 asks for row -1 and the move
    // stops. A row whose first visible cell is blank is no entry to swap with either.
    const QTableWidgetItem *otherNumber = grid_->item(other, numbers);
    if (row < 0 || !otherNumber || otherNumber->text().isEmpty())
        return;
    // Column 0 holds the record id, which is why the neighbour's id is read from there.
    const std::optional<qint64> a = currentId(), b = IdIn(grid_->item(other, 0)->text());
    if (!a || !b)
        return;
    // An entry with id -1 cannot take part in a swap, on either side.
    if (*a == -1 || *b == -1) {
        ui::ShowMessage(u"请先删除第一行后，再进行此项操作。"_s);
        return;
    }
    SwapPickEntries(context_.data(), *a, *b);
    // The selection follows the moved entry to its new row, so pressing the button again moves the
    // same entry further.
    reopenAt(other);
}

void TFchoose::reopenAt(int row)
{
    openList(listSql_);
    goToRow(row);
}

// Keeps the row inside the grid: if row 4 was deleted as the last of five, four rows remain and
// row 3 is selected. The current cell goes in the first column after the hidden ones.
void TFchoose::goToRow(int row)
{
    grid_->setCurrentCell(std::clamp(row, 0, grid_->rowCount() - 1), int(HiddenCount(columns_)));
}

void TFchoose::SpeedButton7Click()
{
    const std::optional<qint64> id = currentId();
    if (!id || list_.isEmpty())
        return;
    const int row = grid_->currentRow();
    // The name stays empty when the list has no such column or the grid row lies beyond the loaded
    // records.
    const QString name = list_.columnIndex(u"name") < 0 || row >= list_.size() ? QString() : list_[row].text(u"name");
    PresetGoodsDistribution(context_.settingsDatabase(), name);
    const db::RowSet stock = context_.data().open(DataSetProvider1, GoodsDistributionSql(*id));
    // The scratch data must be written before the window opens, and it is dropped only after Open
    // returns.
    WriteGoodsDistribution(context_.scratchDatabase(), GoodsDistribution(*id, stock));
    Open<DetailList>(context_, {.kind = dkind::kGoodsByStore, .priceBasis = u"成本均价"_s});
    DropReadTemp(context_.scratchDatabase());
}

} // namespace kalvo::client
