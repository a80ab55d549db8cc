// 全部仓库上下限设置: the limits over all stores (`goods`) of the current or
// of every listed goods, the limits of one store for the listed goods, and
// the detail window "单仓库上下限设置" for the current goods store by store.

#include "client/query/actions/stock_sections.h"

#include "client/query/actions/action_grid.h"
#include "client/query/actions/stock_statements.h"
#include "client/query/actions/stock_steps.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/detail_kinds.h"
#include "client/core/door_opening.h"
#include "client/core/query_doors.h"
#include "client/shell/window_registry.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kLimitsMode = u"设置库存上下限"_s;
const QString kStoreLimitsMode = u"设置单个仓库上下限"_s;

struct LimitColumns {
    std::optional<int> upper;
    std::optional<int> lower;
};

LimitColumns LimitColumnsOf(const ResultGrid &grid)
{
    return {CaptionColumn(grid, u"库存上限"), CaptionColumn(grid, u"库存下限")};
}

// The current row's two limit cells, an empty or absent one as "0".
QStringList LimitDefaults(QueryView &view, const LimitColumns &columns)
{
    QStringList defaults;
    for (const std::optional<int> column : {columns.upper, columns.lower}) {
        const QString cell = CellAt(view.grid(), column, view.currentRow());
        defaults << (cell.isEmpty() ? u"0"_s : cell);
    }
    return defaults;
}

void ShowLimits(ResultGrid &grid, const LimitColumns &columns, int row, const QList<double> &limits)
{
    SetNumberAt(grid, columns.upper, row, limits[0]);
    SetNumberAt(grid, columns.lower, row, limits[1]);
}

// The limits asked in `mode` with the row's limits as defaults: the answers
// with the two numbers (the last two answers); none when cancelled or refused.
struct LimitAnswers {
    QStringList answers;
    QList<double> limits;
};

std::optional<LimitAnswers> AskLimits(QueryContext &context, QueryView &view, const QString &mode,
                                      const LimitColumns &columns)
{
    const QStringList answers = context.ShowDialog(mode, LimitDefaults(view, columns));
    if (answers.isEmpty())
        return std::nullopt;
    const std::optional<QList<double>> limits = CheckedNumbers(answers, int(answers.size()) - 2, 2);
    if (!limits)
        return std::nullopt;
    return LimitAnswers{answers, *limits};
}

void SetGoodsLimits(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentRowId(view);
    if (!id)
        return;
    const LimitColumns columns = LimitColumnsOf(view.grid());
    const std::optional<LimitAnswers> asked = AskLimits(context, view, kLimitsMode, columns);
    if (!asked)
        return;
    context.server().execute(DataSetProvider2, LimitsUpdate(u"goods"_s, asked->limits[0], asked->limits[1],
                                                            u"id="_s + QString::number(*id)));
    ShowLimits(view.grid(), columns, view.currentRow(), asked->limits);
    SelectNextRow(view);
}

void BulkSetGoodsLimits(QueryContext &context, QueryView &view)
{
    const QList<qint64> ids = ListedIds(view.grid());
    if (!CurrentRowId(view) || ids.isEmpty())
        return;
    const LimitColumns columns = LimitColumnsOf(view.grid());
    const std::optional<LimitAnswers> asked = AskLimits(context, view, kLimitsMode, columns);
    if (!asked)
        return;
    context.server().execute(DataSetProvider2,
                             LimitsUpdate(u"goods"_s, asked->limits[0], asked->limits[1], IdsIn(u"id"_s, ids)));
    ResultGrid &grid = view.grid();
    ResultGrid::Batch batch(grid);
    for (int row = 1; row <= ids.size(); ++row)
        ShowLimits(grid, columns, row, asked->limits);
    SelectNextRow(view);
}

// A store name that names no store changes nothing and says so.
void BulkSetStoreLimits(QueryContext &context, QueryView &view)
{
    const QList<qint64> ids = ListedIds(view.grid());
    if (!CurrentRowId(view) || ids.isEmpty())
        return;
    const std::optional<LimitAnswers> asked = AskLimits(context, view, kStoreLimitsMode, LimitColumnsOf(view.grid()));
    if (!asked)
        return;
    ClientDataSet &stores = context.dataSet(3);
    stores.open(StoreByNameQuery(asked->answers.value(0)));
    if (stores.rows().isEmpty()) {
        ui::ShowMessage(u"请选择仓库"_s);
        return;
    }
    const qint64 store = stores.rows().first().integer(u"id");
    context.server().execute(DataSetProvider2, StoreLimitsUpdate(asked->limits[0], asked->limits[1], ids, store));
    ui::ShowMessage(u"单个仓库上下限批量设置完毕。"_s);
}

// The strip of the detail kind shows what this list was run for: each of its
// condition rows takes the content of this kind's row of the same caption
// (case ignored), or better the current row's cell under that caption.
void WriteDetailConditions(QueryContext &context, QueryView &view)
{
    db::Connection &health = context.health();
    const QList<ReadsetRow> own = ShownReadsetRows(health, view.state().QueryKind, kConditionRows);
    const ResultGrid &grid = view.grid();
    for (const ReadsetRow &detail : ShownReadsetRows(health, dkind::kStoreLimits, kConditionRows)) {
        std::optional<QString> content;
        for (const ReadsetRow &row : own)
            if (row.cfname.compare(detail.cfname, Qt::CaseInsensitive) == 0)
                content = row.content;
        if (const std::optional<int> column = CaptionColumn(grid, detail.cfname))
            content = grid.cell(*column, view.currentRow());
        if (content)
            StoreConditionValue(health, detail.id, *content, detail.etname);
    }
}

void SetStoreLimits(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentRowId(view);
    if (!id)
        return;
    WriteDetailConditions(context, view);
    const QString goods = QString::number(*id);
    Open<DetailList>(context, {.kind = dkind::kStoreLimits,
                               .where = u"where storegoods.storeid=store.id and goodsid="_s + goods,
                               .goodsId = goods});
    const int row = view.currentRow();
    view.RunBusy([&context, &view] {
        view.state().QueryMode = kCommonQueryMode;
        context.engine().RunCommonQuery(kPlainRun);
    });
    view.setCurrentRow(row);
}

void InstallLimit(QueryOperations &operations, const QString &name, const QString &need,
                  void (*action)(QueryContext &, QueryView &))
{
    operations.install(
        name, {{need}, [action](QueryContext &context, QueryView &view, const QString &) { action(context, view); }});
}

} // namespace

void InstallLimitActions(QueryOperations &operations)
{
    InstallLimit(operations, u"SetGoodsLimits"_s, kDialogNeed + kLimitsMode, SetGoodsLimits);
    InstallLimit(operations, u"BulkSetGoodsLimits"_s, kDialogNeed + kLimitsMode, BulkSetGoodsLimits);
    InstallLimit(operations, u"BulkSetStoreLimits"_s, kDialogNeed + kStoreLimitsMode, BulkSetStoreLimits);
    InstallLimit(operations, u"SetStoreLimits"_s, DetailList::kWindow, SetStoreLimits);
}

} // namespace kalvo::client
