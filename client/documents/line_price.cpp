#include "client/documents/line_price.h"

#include "common/decimal_text.h"
#include "common/wire_number.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

bool IsPurchase(const QString &entryName)
{
    static const QStringList names = {u"进货单录入"_s, u"进货退货单录入"_s, u"借进转进货单录入"_s, u"进货订单录入"_s};
    return names.contains(entryName);
}

bool IsRetail(const QString &entryName)
{
    return entryName == u"零售单录入" || entryName == u"零售订单录入";
}

// The goods' price `field`, unless its text is "0".
std::optional<QString> UnlessZero(const ChosenRecord &goods, QStringView field)
{
    const QString text = goods.text(field);
    return text == u"0" ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> RetailPrice(const ChosenRecord &goods, const QString &priceDefault)
{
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
    LinePrice line{basis.customer->price, std::nullopt};
    if (basis.customer->discount != 0)
        line.discount = FormatWireNumber(basis.customer->discount);
    return line;
}

} // namespace

QString StockStoreField(const QString &entryName)
{
    if (entryName == u"报溢单录入")
        return u"jhstoreid"_s;
    if (entryName == u"报损单录入")
        return u"chstoreid"_s;
    return {};
}

bool TracksCustomerPrice(const QString &entryName)
{
    static const QStringList names = {u"批发单录入"_s, u"销售退货单录入"_s, u"借转销售单录入"_s, u"销售订单录入"_s};
    return names.contains(entryName);
}

bool OffersPriceChoice(const QString &entryName)
{
    return IsRetail(entryName) || TracksCustomerPrice(entryName);
}

QString StockValuePrice(const std::optional<StockRow> &stock, const QString &purchasePrice)
{
    if (!stock || stock->quantity == 0)
        return purchasePrice;
    return FormatWireNumber(CutToDecimals(stock->value / stock->quantity, 2));
}

LinePrice PriceOfLine(const PriceBasis &basis)
{
    const QString &name = basis.entryName;
    if (IsPurchase(name))
        return {UnlessZero(basis.goods, u"jhprice"), std::nullopt};
    if (IsRetail(name))
        return {RetailPrice(basis.goods, basis.priceDefault), std::nullopt};
    if (!StockStoreField(name).isEmpty())
        return {StockValuePrice(basis.stock, basis.goods.text(u"jhprice")), std::nullopt};
    if (TracksCustomerPrice(name))
        return WholesalePrice(basis);
    if (name == u"变价调拨单录入")
        return {UnlessZero(basis.goods, u"dbprice"), std::nullopt};
    return {};
}

} // namespace kalvo::client
