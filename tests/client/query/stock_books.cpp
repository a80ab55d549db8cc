/*
 * Writes a small set of stock books straight into the account set's tables, then lets the server
 * audit documents on top of them. SetUp inserts the goods, two stores, a supplier and looks up the
 * cash account, keeping their ids in members that the documents refer to. A test then logs a
 * client in and posts documents through it, so SetUp has to be finished first.
 */
#include "tests/client/query/stock_books.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

StockBooks::StockBooks() : ShellFixture(UsableEngine(GetParam())) {}

void StockBooks::SetUp()
{
    KALVO_REQUIRE_ENGINE(GetParam());
    auto set = accountSet();
    // Deleting first leaves a single row for this setting, with the value `false`, whatever the
    // database held before.
    set->execute(u"DELETE FROM systemset WHERE mkey = '期初建帐' AND name = '是否为期初建帐阶段'"_s);
    InsertRow(*set, u"systemset"_s,
              {{u"mkey"_s, u"期初建帐"_s}, {u"name"_s, u"是否为期初建帐阶段"_s}, {u"f_value"_s, u"false"_s}});
    InsertRow(*set, u"monthtable"_s, {{u"yf"_s, u"本月"_s}, {u"qsdate"_s, u"2024-01-01"_s}});
    goods_ = InsertRow(*set, u"goods"_s,
                       {{u"number"_s, u"X01"_s},
                        {u"name"_s, u"X"_s},
                        {u"unit"_s, u"副"_s},
                        {u"class"_s, u"/镜架/金属"_s},
                        {u"lsprice"_s, 25.5},
                        {u"jhprice"_s, 10}});
    // addStore writes `goods_` into the stock row, so the goods must be inserted before the
    // stores.
    shop_ = addStore(u"甲店"_s, 10);
    other_ = addStore(u"乙店"_s, 0);
    supplier_ = partner(*set, u"华光"_s, u"/供货商"_s, 0);
    cash_ = set->query(u"SELECT id FROM subject WHERE name = '现金'"_s).first().integer(0);
}

// Opening and current figures start equal: an `opening` of 10 gives quantity 10 and money 100 in
// both pairs, and 0 gives a row of zeros rather than no row.
qint64 StockBooks::addStore(const QString &name, double opening)
{
    auto set = accountSet();
    const qint64 store = InsertRow(*set, u"store"_s, {{u"name"_s, name}});
    InsertRow(*set, u"storegoods"_s,
              {{u"storeid"_s, store},
               {u"goodsid"_s, goods_},
               {u"kcnumber"_s, opening},
               {u"kcmoney"_s, opening * 10},
               {u"qckcnumber"_s, opening},
               {u"qckcmoney"_s, opening * 10}});
    return store;
}

qint64 StockBooks::partner(db::Connection &set, const QString &name, const QString &partnerClass, double receivable)
{
    return InsertRow(set, u"customer"_s,
                     {{u"name"_s, name},
                      {u"class"_s, partnerClass},
                      {u"yfmoney"_s, 0},
                      {u"qcyfmoney"_s, 0},
                      {u"ysmoney"_s, receivable},
                      {u"qcysmoney"_s, receivable},
                      {u"ysuplimit"_s, 0},
                      {u"xfmoney"_s, 0},
                      {u"jf"_s, 0},
                      {u"gmcs"_s, 0}});
}

// Stores the header unaudited, then its lines under the header's id, and audits last so that the
// server finds the document complete. A nonzero `subject` makes an account line whose amount is
// `price`; otherwise it is a goods line with amount number * price, as 5 * 10 = 50.
void StockBooks::post(client::TFmain &main, const QString &kind, const QString &date, const Values &header,
                      const QList<Line> &lines)
{
    auto set = accountSet();
    const qint64 id = InsertRow(
        *set, u"maincheck"_s,
        Values{{u"djtype"_s, kind}, {u"rq"_s, date}, {u"ifcheck"_s, u"false"_s}, {u"ifrollback"_s, u"false"_s}} +
            header);
    for (const Line &line : lines) {
        if (line.subject != 0)
            InsertRow(*set, u"detailcheck"_s,
                      {{u"checkid"_s, id}, {u"subjectid"_s, line.subject}, {u"je"_s, line.price}});
        else
            InsertRow(*set, u"detailcheck"_s,
                      {{u"checkid"_s, id},
                       {u"goodsid"_s, goods_},
                       {u"number"_s, line.number},
                       {u"price"_s, line.price},
                       {u"je"_s, line.number * line.price},
                       {u"zk"_s, 1}});
    }
    // A failed assertion returns from this method only; the caller goes on to its next document.
    ASSERT_EQ(main.data().call(u"shcheck"_s, {kind, QString::number(id), u"审核"_s, u"yes"_s}), u"true"_s)
        << kind.toStdString();
}

// The order is that of the dates. By the quantities, `shop_` goes 10 + 5 - 3 - 4 + 1 = 9 and
// `other_` 0 + 3 = 3. The header amounts match the lines: 5 * 10 = 50 for the purchase, 4 * 15 =
// 60 for the sale. The transfer and the gain carry price 0.
void StockBooks::postStockBooks(client::TFmain &main)
{
    post(main, u"进货单"_s, u"2024-02-10"_s,
         {{u"jhstoreid"_s, shop_},
          {u"customerid"_s, supplier_},
          {u"subjectid"_s, cash_},
          {u"cjmoney"_s, 50},
          {u"sfmoney"_s, 0}},
         {{5, 10}});
    post(main, u"同价调拨单"_s, u"2024-02-20"_s, {{u"chstoreid"_s, shop_}, {u"jhstoreid"_s, other_}}, {{3, 0}});
    post(main, u"零售单"_s, u"2024-03-05"_s,
         {{u"chstoreid"_s, shop_},
          {u"customerid"_s, 0},
          {u"subjectid"_s, cash_},
          {u"cjmoney"_s, 60},
          {u"sfmoney"_s, 60}},
         {{4, 15}});
    post(main, u"报溢单"_s, u"2024-03-10"_s, {{u"jhstoreid"_s, shop_}}, {{1, 0}});
}

} // namespace kalvo::test
