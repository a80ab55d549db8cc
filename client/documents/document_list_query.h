#pragma once
// The document lists of TFcheckinfo: the eight list modes, the `readset`
// rows of their layouts in "health" and the SQL that loads a list.
//
// The select list and the tables come from the layout rows; the filter and
// the order of each mode are fixed here. The document kind and the dates
// enter as quoted literals. The history ("经营历程") carries the reversal
// flag as its second hidden field and takes its order from the layout's
// "排序" row, which "排序(&X)" rewrites.

#include <QList>
#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

inline const QString kDraftsMode = QStringLiteral("业务草稿");
inline const QString kHistoryMode = QStringLiteral("经营历程");
inline const QString kTemplatesMode = QStringLiteral("业务模板");
inline const QString kOpenPurchaseOrdersMode = QStringLiteral("未处理进货订单");
inline const QString kOpenSalesOrdersMode = QStringLiteral("未处理销售订单");
inline const QString kOpenRetailOrdersMode = QStringLiteral("未处理零售订单");
inline const QString kDonePurchaseOrdersMode = QStringLiteral("已处理进货订单");
inline const QString kDoneSalesOrdersMode = QStringLiteral("已处理销售订单");

// The button pages of the list families.
enum class ListPage { Drafts, History, PurchaseOrders, SalesOrders, Templates, DoneOrders };

struct ListDefinition {
    QString mode;
    QString caption; // of the window
    ListPage page;
    QString layoutName; // `readset.rname`
    QString printName;  // `printset.pname` of the printed list; empty: not printed
};

// The mode of `listMode`; nullptr for a text that names none.
const ListDefinition *FindListMode(const QString &listMode);

// One "查询结果" row in use (`ifr` "true").
struct ListColumn {
    QString efname;
    QString cfname;
    int ord = 0;
    int width = 0;
};

struct ListLayout {
    QList<ListColumn> columns; // in `ord` order
    QStringList tables;        // "查询表名"
    QString historyOrder;      // the first "排序" row of the history, empty without one
};

ListLayout ReadListLayout(db::Connection &health, const QString &layoutName);
// Writes `orderClause` into the history's first "排序" row; without one nothing is written.
void StoreHistoryOrder(db::Connection &health, const QString &orderClause);
// The clause of a "单据排序" answer ("按单据编号排序" …); empty for another text.
QString HistoryOrderClause(const QString &answer);

// What the caller and the window set.
struct ListRange {
    QString dateFrom;
    QString dateTo;
    QString docKind; // empty: every kind
    bool showReversed = true;
};

QString ListSql(const ListDefinition &mode, const ListLayout &layout, const ListRange &range);

} // namespace kalvo::client
