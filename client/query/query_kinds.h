#pragma once
// The query kinds, once for the query window, its runs and the reports: each
// kind's name (as the menu opens it and `readset` names its definitions) and
// what its window offers: condition tabs and by-class buttons, the condition
// area, the status bar and its totals, the category tree, the cost right,
// the action bar, the operation of a row's double click and the sort
// dialog, what its query texts add and what its drills use. A name that is no kind gets both tabs, both by-class buttons, the
// status bar, no button and the ledger detail as its row drill.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::client {

// The kinds the code asks by name.
namespace qkind {
inline const QString kPurchase = QStringLiteral("进货查询");
inline const QString kGoodsSales = QStringLiteral("商品销售查询");
inline const QString kCustomerSales = QStringLiteral("客户销售查询");
inline const QString kMonthlySales = QStringLiteral("销售月报查询");
inline const QString kStock = QStringLiteral("库存查询");
inline const QString kStocktake = QStringLiteral("库存盘点");
inline const QString kUpperLimitAlarm = QStringLiteral("库存上限报警");
inline const QString kLowerLimitAlarm = QStringLiteral("库存下限报警");
inline const QString kStockMovement = QStringLiteral("进销存变动表");
inline const QString kGoodsPrices = QStringLiteral("商品价格查询");
inline const QString kReceivables = QStringLiteral("应收应付查询");
inline const QString kReceivableDocuments = QStringLiteral("应收单据查询");
inline const QString kPartners = QStringLiteral("往来客商查询");
inline const QString kCustomerStatistics = QStringLiteral("客户销售统计");
inline const QString kCustomerCollections = QStringLiteral("客户回款统计");
inline const QString kCustomerJobs = QStringLiteral("客户职业统计");
inline const QString kCustomerVisitReasons = QStringLiteral("客户来店原因统计");
inline const QString kConsumerGroups = QStringLiteral("消费群查询");
inline const QString kFollowUps = QStringLiteral("回访客户查询");
inline const QString kPoints = QStringLiteral("积分变化查询");
inline const QString kStaffCollections = QStringLiteral("职员回款统计");
inline const QString kStaffPay = QStringLiteral("职员工资查询");
inline const QString kStaffCommission = QStringLiteral("职员提成查询");
inline const QString kEyeTests = QStringLiteral("职员验光次数查询");
inline const QString kGlassesMade = QStringLiteral("职员制镜数量查询");
inline const QString kAttendance = QStringLiteral("迟到早退查询");
inline const QString kBalanceSheet = QStringLiteral("资产负债表(平衡表)查询");
inline const QString kBusinessHistory = QStringLiteral("经营历程查询");
inline const QString kFrameStock = QStringLiteral("镜架库存查询");
inline const QString kFittings = QStringLiteral("配镜记录查询");
} // namespace qkind

// The status bar's totals of a kind's result (totals.h).
enum class TotalsPlan {
    None,
    Summed,          // the summed columns of `QueryKind::summed`
    DailySales,      // quantity, amount and margin of the daily and monthly sales
    Stock,           // quantity and amount, the amount hidden without the cost right
    SalesCost,       // amount, cost and margin
    SalesJournal,    // the journal's amounts, received and receivable
    PurchaseJournal, // the journal's amounts, paid and payable
    SalesFamily,     // quantity, amount, tax and margin, and the shares written into the grid
    SalesStatistics, // income, margin, other income, expenses and profit
    PurchaseOrders,  // writes the undelivered quantity of each order line, no panel
    SalesOrders,     // the same for the sales orders
    FrameCrossTab,   // the frame cross-tab's row, column and grand totals
};

// The panels of a kind that sums columns: the rightmost column of each
// caption; no captions: every body cell of the lens grid.
struct SummedColumns {
    QStringList captions;
    int parts = 0; // the panels' width is the bar's / parts; 0 the default width
    QStringList labels;
};

// The sort dialog of a kind, its answers and where its order is kept (sort_result.h).
enum class SortModes {
    None,
    GoodsSalesRanking,
    BrandSalesRanking,
    PartySalesRanking, // of a customer, staff member or store: the kind's stem + "排行"
    DaysOfSale,
    DocumentOrder,
    PartnerOrder,
    BorrowedGoods,
    OrderStatistics,
    StaffEarnings,
    CustomerEarnings,
    StaffBalances,
    Receivables,
    Collections,
};

// What "明细帐" of a result row opens (drill/ledger_detail.h): the kind's
// detail on a condition of the current query and the row, or a ledger with
// its running balance written into "readtemp" first.
enum class LedgerDrill {
    None,
    Goods,               // the lines of the row's goods, or of its class by class
    Partner,             // of the row's customer, or of its class by class
    Staff,               // of the row's staff member
    Store,               // of the row's store
    Document,            // of the row's document
    StaffCollections,    // the money the row's staff member collected
    CustomerCollections, // the money collected from the row's customer
    Borrowed,            // the borrowed lines of the row's partner and goods over a period asked for
    Lent,                // the lent lines of the same
    Stocktake,           // the differences counted in the chosen store
    ReceivableDocument,  // the bill and the receipts that settle it
    SignIn,              // the row's staff member's sign-ins over the period
    Stock,               // the ledger of the row's goods or class
    Subject,             // the ledger of the row's subject or class
    Receivables,         // the ledger of the row's partner
};

// The operator's limits its common query takes (common_query_text.h): his
// store, and the sale (零售 or 批发) he may see.
enum class LimitedBy { None, Store, StoreAndSale };

// The column a kind's grid computes in code rather than reads (grid_fill.h).
enum class ComputedColumn {
    None,
    PriceMargin, // 进销差价: the retail price less the purchase price
    Commission,  // 提成: the sales over the task, at the commission rate
    DaysUsed,    // 使用天数: from the fitting to the business date
    OverdueDays, // 超期天数: from the due date to the business date
    Attendance,  // the counts of the sign-ins late, early and missed
};

// The chart of a kind's result by one field (drill/chart_drill.h): the
// number of each value of `labelField`.
struct ResultChart {
    QString labelField;
    QString title;
};

inline const QString kDocumentKindColumn = QStringLiteral("maincheck.djtype");

struct BarButton {
    QString caption;         // with its accelerator: "明细帐(&D)"
    int width = 0;           // 0: the bar's width
    bool commonOnly = false; // left out in by-class mode
};

// The kind's own buttons of the action bar (action_bar.h).
struct ActionBar {
    QList<BarButton> buttons;
    bool tail = true; // followed by "显示设置(&X)", "打印(&P)", "退出(&C)"
    int width = 77;
};

// The stock its alarm compares with the goods' limits (common_query_text.h).
enum class StockAlarm { None, Upper, Lower };

// What the by-class run of its custom query groups on (custom_query_run.h):
// `column`, or `unconditioned` where set for a class chosen on a query
// without conditions.
struct ClassGrouping {
    QString column = QStringLiteral("maincheck.ifrollback");
    QString unconditioned = {};
};

// What "回款详情(&X)" of a row opens (drill/row_drills.h): `detailKind` on the
// current query's condition and `condition` followed by the row's id.
struct CollectionDrill {
    QString detailKind;
    QString condition;
};

inline const QString kGoodsTree = QStringLiteral("商品类别");
inline const QString kPartnerTree = QStringLiteral("客商类别");
inline const QString kSubjectTree = QStringLiteral("科目类别");

struct QueryKind {
    QString name;
    bool commonTab = true;
    bool customTab = true;
    bool commonByClass = true; // "按类查询(&T)" of the common tab
    bool customByClass = true; // "按类查询(&T)" of the custom tab
    bool conditionArea = true; // false: no condition area, the common query runs at once
    bool statusBar = true;
    QString classTree = {}; // the `t_blob` tree: kGoodsTree, kPartnerTree, kSubjectTree or empty
    bool asksCostRight = false;
    bool computed = false; // its result is computed in code rather than from its definition
    bool eyewear = false;  // a cross-tab or a grid of cells
    TotalsPlan totals = TotalsPlan::None;
    SummedColumns summed = {};
    ActionBar actions = {};
    QString rowDrill = QStringLiteral("ShowLedgerDetail"); // the operation of a row's double click; empty: none
    SortModes sort = SortModes::None;
    QString radioColumn = {}; // the column its checked condition radios are grouped on
    LimitedBy limitedBy = LimitedBy::None;
    LedgerDrill ledger = LedgerDrill::None;
    bool ledgerKept = false;   // its ledger's "readtemp" stays until the window closes
    bool printedWhole = false; // its print layout is named after the whole kind rather than its stem
    // What its window runs as it opens (window_start.h): its query (the
    // common one, or the custom one of a kind without the common tab), always
    // or when opened with one of `presetsRunAtOnce`; a value preset fills the
    // edits after `presetLabels`, in the preset's order.
    bool runsAtOnce = false;
    QStringList presetsRunAtOnce = {};
    QStringList presetLabels = {};
    // Its grid (grid_fill.h).
    ComputedColumn computedColumn = ComputedColumn::None;
    bool nullFiguresBlank = false;  // a figure the result leaves empty shows blank rather than 0
    bool shownByFirstField = false; // its aggregate row shows only when its first field is set
    ResultChart chart = {};         // of its rows' double click "ShowChart"
    bool reversals = false;         // it lists reversed documents: red, and left out unless asked for
    // Its query texts (common_query_text.h, custom_query_run.h).
    QString having = {};                // the condition its grouped rows end with
    bool storeRequired = false;         // it runs only for a store chosen in its conditions
    StockAlarm alarm = StockAlarm::None;
    bool overdueChoice = false;         // its radio "只显示超期应收单据" keeps the overdue bills; no radio groups
    bool closesSubquery = false;        // its conditions close a subquery its definition leaves open
    bool customBySale = false;          // its custom query shows only the customers of the operator's sale
    ClassGrouping classGrouping = {};
    bool commonTabByGoodsClass = false; // its common tab's class drill filters on the goods class
    // Its drills and actions.
    bool pricedByBasis = false;     // its figures follow the basis "价格方式(&J)" chose (price_basis.h)
    bool detailsNamedWhole = false; // its details are named after the whole kind rather than its stem
    QString smsText = {};           // the text its "短信群发(&F)" sends
    QString recordEntry = {};       // the entry its rows' records open in; empty: the one of their partner's class
    bool editsRecords = false;      // its rows' records open for editing rather than viewing
    CollectionDrill collections = {};
    QString personTable = {}; // the table of the persons of its sales statistics: "customer" or "employee"
    QString title = {};       // its window's title; empty: its name

    // The column a class of its tree filters on: "goods.class", "customer.class" or none.
    QString classColumn() const;
    // A goods report computed in code, by class too.
    bool computedByClass() const { return computed && classTree == kGoodsTree; }
    // A sales ranking: its result is ordered on a local copy (local_copy.h).
    bool sortedLocally() const;
    // The frame cross-tab (eyewear_grids.h), its records placed by their cells.
    bool frameCrossTab() const { return totals == TotalsPlan::FrameCrossTab; }
    // A journal of documents, a row for each line.
    bool journal() const { return totals == TotalsPlan::SalesJournal || totals == TotalsPlan::PurchaseJournal; }
};

// Every kind, in menu order.
const QList<QueryKind> &QueryKindTable();
const QStringList &QueryKinds();
// The kind of that name; a name that is no kind gets the defaults above.
const QueryKind &QueryKindNamed(const QString &name);

// The kind without its last two characters ("商品销售查询" gives "商品销售").
QString KindStem(const QString &kind);
// The stem of the kind's detail definitions: the stem, or the whole name of
// 进销存变动表.
QString DetailStem(const QString &kind);
// The `rname` of the common tab's condition rows: the kind, or for the three
// custom-only kinds their custom definition.
QString ConditionRowsName(const QString &kind);
// The `rname` of the custom tab's and the by-class mode's definitions.
QString CustomRowsName(const QString &kind);
QString ByClassRowsName(const QString &kind);

} // namespace kalvo::client
