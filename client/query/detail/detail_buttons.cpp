/*
 * Describes, as data, which buttons a detail kind shows and what its rows open; no handler is
 * called here. Each action pairs a handler with the names it needs, and an action shared by a
 * button and a row is one constant, so both keep the same handler and needs.
 */
#include "client/query/detail/detail_buttons.h"

#include "client/query/detail/detail_actions.h"
#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_print.h"
#include "client/query/detail/detail_view.h"
#include "client/core/detail_kinds.h"
#include "client/shell/window_registry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Gives the view's CloseWindow the signature that DetailAction::run requires.
void CloseClick(DetailContext &, DetailView &view)
{
    view.CloseWindow();
}

const DetailAction kViewDocument{ViewDocumentClick, {u"TFwcheck"_s}};
const DetailAction kPartnerRecord{PartnerRecordClick, {u"TFwbaseinfo"_s}};
const DetailAction kLedger{LedgerClick, {u"TFqdetail"_s}};
const DetailAction kStoreLimits{SetStoreLimitsClick, {kDialogNeed + u"设置库存上下限"_s}};

// The buttons every non-empty bar ends with. Print and exit list no needs, so no missing
// registration disables them.
QList<DetailButton> Ending()
{
    return {{u"显示设置(&X)"_s, 75, {ColumnSettingsClick, {u"TFset"_s}}},
            {u"打印(&P)"_s, 75, {PrintDetail, {}}},
            {u"退出(&C)"_s, 75, {CloseClick, {}}}};
}

// The kind's own buttons before the three every bar ends with.
QList<DetailButton> OwnButtons(DetailBar bar)
{
    // None and Plain look alike here; DetailButtons separates them, since Plain still gets the
    // common ending. The switch has no default, which lets a compiler warn about a bar added
    // without its buttons.
    switch (bar) {
    case DetailBar::None:
    case DetailBar::Plain: return {};
    case DetailBar::ViewDocument: return {{u"查看凭证(&S)"_s, 75, kViewDocument}};
    case DetailBar::PartnerRecord: return {{u"详细资料(&S)"_s, 75, kPartnerRecord}};
    case DetailBar::Chart: return {{u"图形表示(&T)"_s, 75, {ChartClick, {u"TFchart"_s}}}};
    case DetailBar::AutoStocktake: return {{u"自动盘盈盘亏(&V)"_s, 97, {AutoStocktakeClick, {}}}};
    case DetailBar::StoreLimits:
        return {{u"设置为合计值(&H)"_s, 110, {SetTotalLimitsClick, {}}}, {u"设置库存上下限(&S)"_s, 110, kStoreLimits}};
    case DetailBar::Collections:
        return {{u"排序(&P)"_s, 75, {SortClick, {kDialogNeed + u"职员客户回款详情"_s}}},
                {u"明细帐(&D)"_s, 75, kLedger}};
    }
    return {};
}

} // namespace

QList<DetailButton> DetailButtons(const QString &kind)
{
    const DetailBar bar = DetailKindNamed(kind).bar;
    // Returns before the ending is added, so such a kind has no bar at all, not even an exit
    // button.
    if (bar == DetailBar::None)
        return {};
    return OwnButtons(bar) + Ending();
}

// The row action follows rowTarget and not the bar, so a kind's rows and its buttons are set
// independently of each other.
std::optional<DetailAction> DetailRowAction(const QString &kind)
{
    switch (DetailKindNamed(kind).rowTarget) {
    case DetailRowTarget::None: return std::nullopt;
    case DetailRowTarget::ViewDocument: return kViewDocument;
    case DetailRowTarget::PartnerRecord: return kPartnerRecord;
    case DetailRowTarget::Ledger: return kLedger;
    case DetailRowTarget::StoreLimits: return kStoreLimits;
    }
    return std::nullopt;
}

} // namespace kalvo::client
