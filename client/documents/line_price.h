#pragma once
// The price a line takes when goods are chosen for it, by the entry name:
// purchases the purchase price, retail bills the retail price (or price 3 or
// 4 when the price column's default says "售价3" or "售价4"), wholesale bills
// the wholesale price or, with customer price tracking, the customer's last
// price and discount, transfers at changed prices the transfer price, and
// stock gains and losses the stock value per unit in their store. A goods
// price whose text is "0" leaves the cell as it was; an empty one clears it.

#include "client/documents/chosen_record.h"

#include <optional>

namespace kalvo::client {

// A `storegoods` row: quantity and value in stock.
struct StockRow {
    double quantity = 0;
    double value = 0;
};

// A `customergoods` row: the customer's last price and discount of the goods.
struct CustomerPrice {
    QString price;
    double discount = 0;
};

struct PriceBasis {
    QString entryName;
    ChosenRecord goods;
    QString priceDefault; // `def` of the line row "price"
    // The goods in the store of a stock gain or loss; none without a store or row.
    std::optional<StockRow> stock;
    // The customer's row of the goods, when prices are tracked for a customer.
    std::optional<CustomerPrice> customer;
};

struct LinePrice {
    std::optional<QString> price;    // none: the price cell keeps its text
    std::optional<QString> discount; // none: the discount cell keeps its text
};

LinePrice PriceOfLine(const PriceBasis &basis);

// The header field naming the store whose stock values a line of the entry
// name ("jhstoreid", "chstoreid"); empty for the other entry names.
QString StockStoreField(const QString &entryName);
// Whether the entry name takes a customer's last price when prices are tracked.
bool TracksCustomerPrice(const QString &entryName);
// Whether an empty price cell of the entry name opens "价格选择".
bool OffersPriceChoice(const QString &entryName);

// The stock value per unit cut to two decimals; the purchase price without stock.
QString StockValuePrice(const std::optional<StockRow> &stock, const QString &purchasePrice);

} // namespace kalvo::client
