/*
 * Decides by the entry name's price source what a newly chosen line costs. PriceOfLine picks the
 * rule, and the small predicates tell the caller beforehand which stock or customer data to fetch
 * for it. Nothing here reads the database or a grid; an unset result means the cell keeps its
 * text.
 */
#include "client/documents/line_price.h"

#include "common/decimal_text.h"
#include "common/document_kinds.h"
#include "common/wire_number.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The goods' price `field`, unless its text is "0".
std::optional<QString> UnlessZero(const ChosenRecord &goods, QStringView field)
{
    const QString text = goods.text(field);
    // Compares text, not value: "0.00" counts as a price.
    return text == u"0" ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> RetailPrice(const ChosenRecord &goods, const QString &priceDefault)
{
    // Prices 3 and 4 are taken even when they are "0", unlike the ordinary retail price.
    if (priceDefault == u"售价3")
        return goods.text(u"price3");
    if (priceDefault == u"售价4")
        return goods.text(u"price4");
    return UnlessZero(goods, u"lsprice");
}

LinePrice WholesalePrice(const PriceBasis &basis)
{
    if (!basis.customer)
        return {UnlessZero(basis.goods, u"price2"), std::nullopt};
    // The customer's last price is used as it stands, even "0", while a discount of 0 leaves the
    // discount cell alone.
    LinePrice line{basis.customer->price, std::nullopt};
    if (basis.customer->discount != 0)
        line.discount = FormatWireNumber(basis.customer->discount);
    return line;
}

} // namespace

QString StockStoreField(const QString &entryName)
{
    switch (KindOfEntryName(entryName).price) {
    case PriceSource::ReceivingStoreValue: return u"jhstoreid"_s;
    case PriceSource::SendingStoreValue: return u"chstoreid"_s;
    default: return {};
    }
}

bool TracksCustomerPrice(const QString &entryName)
{
    return KindOfEntryName(entryName).price == PriceSource::CustomerPrice;
}

bool OffersPriceChoice(const QString &entryName)
{
    const PriceSource price = KindOfEntryName(entryName).price;
    return price == PriceSource::RetailPrice || price == PriceSource::CustomerPrice;
}

QString StockValuePrice(const std::optional<StockRow> &stock, const QString &purchasePrice)
{
    // Also keeps a quantity of 0 from being divided by. A value of 100 for 3 pieces gives 33.33.
    if (!stock || stock->quantity == 0)
        return purchasePrice;
    return FormatWireNumber(CutToDecimals(stock->value / stock->quantity, 2));
}

LinePrice PriceOfLine(const PriceBasis &basis)
{
    switch (KindOfEntryName(basis.entryName).price) {
    case PriceSource::PurchasePrice: return {UnlessZero(basis.goods, u"jhprice"), std::nullopt};
    case PriceSource::RetailPrice: return {RetailPrice(basis.goods, basis.priceDefault), std::nullopt};
    case PriceSource::ReceivingStoreValue:
    case PriceSource::SendingStoreValue:
        return {StockValuePrice(basis.stock, basis.goods.text(u"jhprice")), std::nullopt};
    case PriceSource::CustomerPrice: return WholesalePrice(basis);
    case PriceSource::TransferPrice: return {UnlessZero(basis.goods, u"dbprice"), std::nullopt};
    case PriceSource::None: return {};
    }
    // Reached only by a value outside the cases above; it changes neither cell.
    return {};
}

} // namespace kalvo::client
