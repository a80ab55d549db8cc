#pragma once
// The kinds of the detail window, once for the window and the drills that
// open it: each kind's name (its definitions in `readset`), the buttons of
// its bar and what a row's double click runs, the columns of the scratch
// table "readtemp" its caller fills, the columns its status bar sums, its
// caption, its chart and its computed columns. A name that is no kind gets
// no button, no "readtemp" and no sum, and its row opens its document.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::client {

// The kinds the code asks by name.
namespace dkind {
inline const QString kStaffCollections = QStringLiteral("职员回款详情");
inline const QString kCustomerCollections = QStringLiteral("客户回款详情");
inline const QString kStocktakeDifferences = QStringLiteral("盘盈盘亏");
inline const QString kStockMovementDetail = QStringLiteral("进销存变动表明细查询");
inline const QString kSingleGoodsAnalysis = QStringLiteral("商品销售单品分析查询");
inline const QString kGoodsSalesByMonth = QStringLiteral("商品销售每月比较查询");
inline const QString kReceivableDocumentDetail = QStringLiteral("应收单据明细查询");
inline const QString kReceivableDetail = QStringLiteral("应收明细查询");
inline const QString kPayableDetail = QStringLiteral("应付明细查询");
inline const QString kReceivableStatement = QStringLiteral("应收对帐查询");
inline const QString kPayableStatement = QStringLiteral("应付对帐查询");
inline const QString kStockDetail = QStringLiteral("库存明细查询");
inline const QString kAttendanceDetail = QStringLiteral("职员签到明细查询");
inline const QString kGoodsByStore = QStringLiteral("商品分布查询");
inline const QString kStoreLimits = QStringLiteral("单仓库上下限设置");
inline const QString kPurchaseChannels = QStringLiteral("进货渠道查询");
} // namespace dkind

// The kind's own buttons on the bar (detail_buttons.h), before the three
// every bar but `None`'s ends with: "显示设置(&X)", "打印(&P)", "退出(&C)".
enum class DetailBar {
    None,          // no button at all
    Plain,         // the three alone
    ViewDocument,  // "查看凭证(&S)"
    PartnerRecord, // "详细资料(&S)"
    Chart,         // "图形表示(&T)"
    AutoStocktake, // "自动盘盈盘亏(&V)"
    StoreLimits,   // "设置为合计值(&H)", "设置库存上下限(&S)"
    Collections,   // "排序(&P)", "明细帐(&D)"
};

// What a row's double click and Enter open (detail_buttons.h).
enum class DetailRowTarget {
    None,
    ViewDocument,  // the row's document, "查看凭证"
    PartnerRecord, // the row's partner, "详细资料"
    Ledger,        // the row's ledger, "明细帐"
    StoreLimits,   // the limits of the row's store, "设置库存上下限"
};

// The chart of "图形表示(&T)" (chart_action.h).
enum class DetailChart {
    AmountByMonth, // each month's amount
    SalesByMonth,  // each month's quantity and amount sold
    StoreStock,    // the goods' stock in each store
};

struct DetailKind {
    QString name;
    DetailBar bar = DetailBar::None;
    // The columns of "readtemp" as ScratchTable reads them; empty for a kind
    // its window reads from the account set.
    QString readTemp = {};
    // Read from "readtemp" whatever the tables of its stored definition say.
    bool filledByCaller = false;
    QStringList summed = {};   // the result columns its status bar sums
    bool printedWhole = false; // its print layout is named after the whole kind rather than its stem
    DetailRowTarget rowTarget = DetailRowTarget::ViewDocument;
    QString caption = {}; // its window's title; empty: its name less the last two characters
    DetailChart chart = DetailChart::AmountByMonth; // of a kind with the chart's button
    QString ledgerKey = {};     // the column of its ledger's rows that the current row's key names
    bool monthColumns = false;  // its "readtemp" has a float column for each month of its period
    bool pricedByBasis = false; // its 成本均价 is the price of the caller's basis, read rather than computed
    // Its 应收余额 runs down from the condition 成交金额 by each row's receipt.
    bool balanceFromDeal = false;
};

// Every kind.
const QList<DetailKind> &DetailKindTable();
// The kind of that name; a name that is no kind gets the defaults above.
const DetailKind &DetailKindNamed(const QString &name);

} // namespace kalvo::client
