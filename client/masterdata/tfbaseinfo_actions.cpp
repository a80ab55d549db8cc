// The list window's deleting, searching and loyalty-point rate, and the
// payroll page's delete.

#include "client/masterdata/choose_query.h"
#include "client/masterdata/list_kinds.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/tfbaseinfo.h"
#include "client/shell/client_context.h"
#include "client/core/delete_question.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"

#include <QItemSelectionModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kRateTitle = u"每消费100所对应的积分"_s;

} // namespace

void TFbaseinfo::SpeedButton3Click()
{
    if (grid_.id(currentRow()).isEmpty())
        return;
    if (DeletesRanges(BaseKind)) {
        deleteRange();
        return;
    }
    if (ui::AskYesNo(kDeleteQuestion))
        deleteRecord(currentRow());
}

// Deletes the record of `row` through the server; a refusal is shown as it
// comes, a failure as "操作失败。".
bool TFbaseinfo::deleteRecord(int row)
{
    const QString reply = context_.data().call(u"writeBaseinfo"_s, {BaseKind, u"删除"_s, grid_.id(row), {}, {}});
    if (reply != reply::kTrue) {
        ui::ShowMessage(reply == reply::kFalse ? reply::kFailed : reply);
        return false;
    }
    grid_.removeRecord(row);
    return true;
}

// Every record of the selected rows, the rows taken before asking; a refused
// record stays and the next is handled, a deleted one lets the rows below move up.
void TFbaseinfo::deleteRange()
{
    const QModelIndexList selected = view_->selectionModel()->selectedRows();
    int first = currentRow();
    int last = first;
    for (const QModelIndex &index : selected) {
        first = std::min(first, index.row());
        last = std::max(last, index.row());
    }
    if (!ui::AskYesNo(kDeleteQuestion))
        return;
    for (int row = first; row <= last && !grid_.id(row).isEmpty();) {
        setCurrentRow(row);
        if (deleteRecord(row))
            --last;
        else
            ++row;
        view_->viewport()->update();
    }
}

void TFbaseinfo::SpeedButton8Click()
{
    const QString mode = SearchMode(BaseKind);
    if (mode.isEmpty())
        return;
    TFdialog dialog(context_.dialogContext(), this);
    dialog.DialogMode = mode;
    dialog.exec();
    if (!dialog.Confirmed)
        return;
    const ListQuery query = SearchQuery(layout_, BaseKind, dialog.Answers);
    grid_.fill(context_.data().open(DataSetProvider1, query.text()));
    if (HasLoyaltyRate(BaseKind))
        goodsSearch_ = query;
}

void TFbaseinfo::SpeedButton16Click()
{
    if (!goodsSearch_) {
        ui::ShowMessage(u"请先查询出需要设置的商品后再进行此项操作。"_s);
        return;
    }
    const QStringList answers = context_.ShowDialog(u"积分率设置"_s);
    if (answers.isEmpty())
        return;
    bool number = false;
    const double rate = answers.first().trimmed().toDouble(&number);
    if (!number) {
        ui::ShowMessage(u"请输入数字。"_s);
        return;
    }
    context_.data().execute(DataSetProvider1, LoyaltyRateSql(*goodsSearch_, rate));
    grid_.setFilledColumn(grid_.columnTitled(kRateTitle), rate);
}

void TFbaseinfo::SpeedButton11Click()
{
    const int row = currentRow();
    const std::optional<qint64> id = IdIn(grid_.id(row));
    if (!id || !ui::AskYesNo(kDeleteQuestion))
        return;
    context_.data().execute(DataSetProvider1,
                            u"delete from "_s + layout_.mainTable + u" where id="_s + QString::number(*id));
    FormShow();
    setCurrentRow(std::min(row, grid_.rowCount() - 1));
}

} // namespace kalvo::client
