#pragma once
// The SQL of the record chooser TFchoose, built from its mode, the caller's
// inputs and the mode's `readset` rows. Ids (the store, the goods, the
// partner of the document modes, the rows chosen) enter as whole numbers;
// a text that is not one opens nothing. Category paths and typed texts enter
// as quoted literals.
//
// A filter is joined with " where " unless the query already holds the
// letters "where" (letter case counts), else with " and ".

#include <QList>
#include <QStringList>
#include <optional>

namespace kalvo::client {

// One "查询结果" row of a chooser mode: an empty caption is a hidden column.
struct ChooseColumn {
    QString efname;
    QString cfname;
    int width = 0;
};

// The mode's list table ("查询表名") and its columns in `ord` order.
struct ChooseLayout {
    QString listTable;
    QList<ChooseColumn> columns;
};

// What the caller hands the chooser.
struct ChooseInput {
    QString mode;
    QString filter;             // an SQL condition, "itemindex=" and a node index, or empty
    QString chooseParam;        // "notedit", or the partner id of the document modes
    QString selectorUse;        // "查询选择" when the choice fills a query condition
    QString goodsId;            // whose prices "价格选择" lists
    QString storeId;            // whose stock "商品选择" shows for data entry
    QStringList partnerClasses; // the class tops a partner list keeps to; empty: every partner
};

inline const QString kGoodsMode = QStringLiteral("商品选择");
inline const QString kSubjectMode = QStringLiteral("科目选择");
inline const QString kPriceMode = QStringLiteral("价格选择");
inline const QString kReceivableMode = QStringLiteral("应收单据选择");
inline const QString kPayableMode = QStringLiteral("应付单据选择");

// A whole number in `text`; nothing for any other text.
std::optional<qint64> IdIn(const QString &text);
bool IsPartnerMode(const QString &mode);
// The category tree of a mode's list ("客商类别" for the partner modes); empty for none.
QString ChooserTree(const QString &mode);
bool IsDocumentMode(const QString &mode);
// A list of `systemparam` entries, which the chooser edits and reorders.
bool IsPickList(const QString &listTable);
// "商品选择" for data entry (not for a query condition).
bool IsGoodsEntry(const ChooseInput &input);
// The store whose stock the goods list shows, when it shows one.
std::optional<qint64> StockStore(const ChooseInput &input);
// The node index of a filter "itemindex=" n; nothing for any other filter.
std::optional<int> PreselectedNode(const QString &filter);

// `sql` with `condition` joined by " where " or " and ".
QString JoinCondition(const QString &sql, const QString &condition);

// The list query without the caller's filter and without order; a partner list
// kept to some classes holds only their partners, whatever category or search follows.
QString BaseSql(const ChooseInput &input, const ChooseLayout &layout);
// The query the window opens as it is shown; empty when it opens nothing
// (a node index to preselect, or the goods list without a condition). A
// pick list (table "systemparam") is read in the order of its ids.
QString ListSql(const ChooseInput &input, const QString &listTable, const QString &baseSql);
// The records of the category at `path` (not of its sub-categories).
QString CategorySql(const QString &mode, const QString &baseSql, const QString &path);
// The base query narrowed by each search answer, without order.
QString SearchSql(const QString &baseSql, const QStringList &answers);

// The goods row whose prices "价格选择" lists; empty for an id that is no number.
QString PriceGoodsSql(const QString &goodsId);
// The price columns of goods, in the order they are listed.
const QStringList &PriceColumns();

// Every column of the chosen row, or of the ticked goods in tick order.
QString ChosenRowSql(const QString &listTable, qint64 id);
QString TickedGoodsSql(const QString &listTable, const QList<qint64> &ids);

} // namespace kalvo::client
