// The price a chosen goods gives its line, per entry name.

#include "client/documents/line_price.h"
#include "client/core/window_rows.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace line_price_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Turns pairs of field name and text into a goods record, so a case can set just the price it is
// about. The id is 7 in each record made here. QHash gives its entries in no fixed order, which
// does no harm because its keys are unique.
ChosenRecord PricedGoods(const QHash<QString, QString> &fields)
{
    ChosenRecord goods;
    goods.setText(u"id", u"7"_s);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        goods.setText(it.key(), it.value());
    return goods;
}

// Each price field holds a different number, so the expected text shows which field was read: 8
// can only come from jhprice, 15 from lsprice, 11 from price2. Keep them distinct when adding a
// field, or a wrong choice could pass.
const ChosenRecord kPriced = PricedGoods({{u"jhprice"_s, u"8"_s},
                                          {u"lsprice"_s, u"15"_s},
                                          {u"price2"_s, u"11"_s},
                                          {u"price3"_s, u"13"_s},
                                          {u"price4"_s, u"14"_s},
                                          {u"dbprice"_s, u"9"_s}});
// Neither 12 nor 0.9 occurs in kPriced, so a line showing them took them from the customer and not
// from the goods.
const CustomerPrice kLastPrice{u"12"_s, 0.9};

TEST(LinePrice, EachKindTakesItsPrice)
{
    // The two optionals separate three results. An expected {} is no value at all, so the cell
    // keeps what it has, while QString() is a present but empty text that clears it. Stock cases
    // divide value by quantity and cut the result: 10 / 3 gives 3.33. For 0.29 a plain cut after
    // multiplying by 100 would see 28.999... and give 0.28, hence its own case. Quantity 0 is not
    // divided by, and the line falls back to jhprice, 8.
    const struct {
        const char *what;
        PriceBasis basis;
        std::optional<QString> price;
        std::optional<QString> discount;
    } cases[] = {
        {"purchase", {u"进货单录入"_s, kPriced, {}, {}, {}}, u"8"_s, {}},
        {"purchase order", {u"进货订单录入"_s, kPriced, {}, {}, {}}, u"8"_s, {}},
        {"purchase price 0 leaves the cell",
         {u"进货单录入"_s, PricedGoods({{u"jhprice"_s, u"0"_s}}), {}, {}, {}},
         {},
         {}},
        {"empty purchase price clears it",
         {u"进货单录入"_s, PricedGoods({{u"jhprice"_s, {}}}), {}, {}, {}},
         QString(),
         {}},
        {"retail", {u"零售单录入"_s, kPriced, {}, {}, {}}, u"15"_s, {}},
        {"retail at price 3", {u"零售单录入"_s, kPriced, u"售价3"_s, {}, {}}, u"13"_s, {}},
        {"retail order at price 4", {u"零售订单录入"_s, kPriced, u"售价4"_s, {}, {}}, u"14"_s, {}},
        {"retail price 0", {u"零售单录入"_s, PricedGoods({{u"lsprice"_s, u"0"_s}}), {}, {}, {}}, {}, {}},
        {"wholesale", {u"批发单录入"_s, kPriced, {}, {}, {}}, u"11"_s, {}},
        {"wholesale, customer's last price and discount",
         {u"批发单录入"_s, kPriced, {}, {}, kLastPrice},
         u"12"_s,
         u"0.9"_s},
        {"sales return, last discount 0 is not taken",
         {u"销售退货单录入"_s, kPriced, {}, {}, CustomerPrice{u"12"_s, 0}},
         u"12"_s,
         {}},
        {"a purchase ignores the customer's price", {u"进货单录入"_s, kPriced, {}, {}, kLastPrice}, u"8"_s, {}},
        {"transfer at changed prices", {u"变价调拨单录入"_s, kPriced, {}, {}, {}}, u"9"_s, {}},
        {"transfer at the same prices", {u"同价调拨单录入"_s, kPriced, {}, {}, {}}, {}, {}},
        {"stock gain: value per unit cut", {u"报溢单录入"_s, kPriced, {}, StockRow{3, 10}, {}}, u"3.33"_s, {}},
        {"stock gain: 0.29 stays 0.29", {u"报溢单录入"_s, kPriced, {}, StockRow{1, 0.29}, {}}, u"0.29"_s, {}},
        {"stock gain without stock row", {u"报溢单录入"_s, kPriced, {}, {}, {}}, u"8"_s, {}},
        {"stock loss with no quantity left", {u"报损单录入"_s, kPriced, {}, StockRow{0, 5}, {}}, u"8"_s, {}},
    };
    for (const auto &c : cases) {
        const LinePrice price = PriceOfLine(c.basis);
        // Compares whole optionals, so an empty text where no value is due fails as well.
        EXPECT_EQ(price.price, c.price) << c.what;
        EXPECT_EQ(price.discount, c.discount) << c.what;
    }
}

TEST(LinePrice, KindsOfStockStoresCustomerPricesAndPriceChoice)
{
    // The two stock kinds keep their store in different fields. A kind that takes no price from
    // stock gets an empty field name.
    EXPECT_EQ(StockStoreField(u"报溢单录入"_s), u"jhstoreid"_s);
    EXPECT_EQ(StockStoreField(u"报损单录入"_s), u"chstoreid"_s);
    EXPECT_EQ(StockStoreField(u"进货单录入"_s), QString());
    EXPECT_TRUE(TracksCustomerPrice(u"借转销售单录入"_s));
    EXPECT_FALSE(TracksCustomerPrice(u"零售单录入"_s));
    // The choice of a selling price is offered on orders too, but not on a purchase.
    EXPECT_TRUE(OffersPriceChoice(u"零售订单录入"_s));
    EXPECT_TRUE(OffersPriceChoice(u"销售订单录入"_s));
    EXPECT_FALSE(OffersPriceChoice(u"进货单录入"_s));
}

TEST(ChosenRecord, ReadsTheChoosersRowsInTickOrder)
{
    // The rows carry ID in capitals and are read as id below, so field names match without regard
    // to case. The first row's price is a JSON null, which reads as an empty text.
    const QList<ChosenRecord> rows = ChosenRecord::FromRows(RowsFromJson(
        uR"([{"ID":"1","name":"甲","jhprice":null},{"ID":"2","name":"乙","jhprice":"5"},{"ID":"3","name":"丙","jhprice":"6"}])"_s));
    // Stops the test here if rows are missing, because the lines below index into the list.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].text(u"id"), u"1"_s);
    EXPECT_EQ(rows[0].text(u"JHPRICE"), QString());
    const auto names = [](const QList<ChosenRecord> &records) {
        QStringList texts;
        for (const ChosenRecord &record : records)
            texts << record.text(u"name");
        return texts;
    };
    // The result follows the ticks and not the rows: 3 comes before 1. The tick 9 has no row and
    // is dropped without leaving a gap.
    EXPECT_EQ(names(InTickOrder(rows, {u"3"_s, u"9"_s, u"1"_s})), (QStringList{u"丙"_s, u"甲"_s}));
    // Without ticks all rows come back in their own order.
    EXPECT_EQ(names(InTickOrder(rows, {})), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s}));
}

} // namespace line_price_test
