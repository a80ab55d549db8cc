#pragma once
// The kinds of document, once for client and server: each kind's name (as
// stored in `djtype` and sent on the wire), its family and the facts the
// entry window, the printouts, the reports and the posting ask of it. A
// template is stored as its kind's name + "模板" and is not a kind here.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace kalvo {

// The names the code asks by name.
namespace kind {
inline const QString kPurchase = QStringLiteral("进货单");
inline const QString kPurchaseOrder = QStringLiteral("进货订单");
inline const QString kPurchaseReturn = QStringLiteral("进货退货单");
inline const QString kRetail = QStringLiteral("零售单");
inline const QString kWholesale = QStringLiteral("批发单");
inline const QString kRetailOrder = QStringLiteral("零售订单");
inline const QString kSalesOrder = QStringLiteral("销售订单");
inline const QString kSalesReturn = QStringLiteral("销售退货单");
inline const QString kReceipt = QStringLiteral("收款单");
inline const QString kPayment = QStringLiteral("付款单");
inline const QString kAssembly = QStringLiteral("拆装/生产单");
} // namespace kind

// Goods move in purchases, sales, lending and the stock documents; the
// money documents and the voucher have subject lines. A purchase or sale
// converted from a loan belongs to purchases or sales.
enum class KindFamily { None, Purchase, Sales, Lending, Stock, Money, Voucher };

// The price a line takes when goods are chosen for it.
enum class PriceSource {
    None,
    PurchasePrice,       // the goods' purchase price
    RetailPrice,         // the retail price, or price 3 or 4 by the price column's default
    CustomerPrice,       // the wholesale price, or the customer's last price when prices are tracked
    TransferPrice,       // the goods' transfer price
    ReceivingStoreValue, // the stock value per unit in the receiving store
    SendingStoreValue,   // the stock value per unit in the sending store
};

// The side of lending a kind belongs to: goods lent to a partner or borrowed
// from one, with their return and their conversion into a sale or a purchase.
enum class Loan { None, Lent, Borrowed };

// What the lines of a goods document owe, on a partner's statement.
enum class Settlement { None, RaisesPayable, RaisesReceivable };

// The trading partner whose balance a kind's posting moves: a customer's (`ysmoney`, with
// 应收款) or a supplier's (`yfmoney`, with 应付款). An order names the side of the kind it is
// delivered as. `Any`: the posting moves no partner's balance, whoever it names.
enum class PartnerSide { Any, Customer, Supplier };

// Where the kind's amount goes in the sales statistics.
enum class ProfitLine { None, Sales, OtherIncome, Expense };

struct DocumentKind {
    QString name;
    KindFamily family = KindFamily::None;
    QString caption = {}; // the entry window's title where it is not the name
    // The description a new document gets, its shown values named in braces:
    // {customer}, {agent}, {outStore}, {inStore}, {account}, {item}, {total}.
    QString description = {};
    bool order = false;            // entered and turned into a document, never audited itself
    QString deliveredAs = {};      // the kind an order's delivery makes
    bool salesBill = false;        // the retail or the wholesale bill, the sale proper
    bool retail = false;           // a retail bill or order: member discount and customer profile
    bool returns = false;          // takes goods back from a partner or gives them back
    bool discountedSale = false;   // its line discounts are bound by the sales discount right
    bool printsDealAmount = false; // its printout offers the deal amount in capitals
    PriceSource price = PriceSource::None;
    Settlement settlement = Settlement::None;
    PartnerSide partner = PartnerSide::Any;
    ProfitLine profit = ProfitLine::None;
    Loan loan = Loan::None;
    bool bothWays = false; // moves goods out and in at once: stock counts it by the store's side

    bool known() const { return family != KindFamily::None; }
    bool goodsLines() const;
    bool posted() const { return known() && !order; }
    bool salesOrder() const { return order && family == KindFamily::Sales; }
    // The name of its entry window ("进货单录入").
    QString entryName() const;
    QString entryRight() const;
    QString auditRight() const;
};

const QList<DocumentKind> &DocumentKinds();
// The names of the kinds that `wanted` picks, in the table's order, quoted
// for an SQL list: "'借出单','借出还回单','借转销售单'".
QString KindListSql(const std::function<bool(const DocumentKind &)> &wanted);
// The kind of that name; an unknown name gets a kind that is none of the above.
const DocumentKind &KindNamed(QStringView name);
// The kind of an entry window's name.
const DocumentKind &KindOfEntryName(QStringView entryName);
QString EntryNameOf(const QString &kind);
// An entry window's name less its ending "录入" (its last two characters):
// "进货单录入" → "进货单", "零售客户录入" → "零售客户".
QString EntryStem(const QString &entryName);

// A template is stored under its document's kind + "模板".
inline const QString kTemplateSuffix = QStringLiteral("模板");
inline bool IsTemplateKind(QStringView kind)
{
    return kind.endsWith(kTemplateSuffix);
}
// The document kind of a template's stored kind; any other kind as it is.
inline QString KindOfTemplate(const QString &kind)
{
    return IsTemplateKind(kind) ? kind.chopped(kTemplateSuffix.size()) : kind;
}

// The kinds a `maincheck` row may be stored under: every kind, and the template of each.
QStringList StoredKinds();

// The rights any of which lets an operator enter, change and correct the
// documents stored under `storedKind`: the kind's entry right ("销售单录入权限"
// for retail and wholesale bills), an order right for orders, and
// "业务模板管理权限" for templates.
QStringList EntryRightsOf(const QString &storedKind);

} // namespace kalvo
