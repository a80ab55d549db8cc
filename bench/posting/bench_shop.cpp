/*
 * Writes the benchmark's shop and its draft documents into an account set. Every insert ends in
 * InsertRow, which takes the next id from the table's counter and binds it as the first parameter;
 * InsertValues builds the statement for rows given as column and value pairs. PickGoods and Cents
 * draw from the caller's generator, so the order of calls decides the data. Nothing here opens a
 * transaction: the caller does, and commits it.
 */
#include "bench/posting/bench_shop.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

using namespace Qt::StringLiterals;

namespace kalvo::bench {
namespace {

QList<qint64> AddSubjects(db::Connection &db, const QString &name, const QString &classPath)
{
    QList<qint64> ids;
    for (int i = 1; i <= kLines; ++i)
        ids << InsertRow(db,
                         u"INSERT INTO subject (id, name, class, qcmoney, ljmoney, bymoney) "
                         "VALUES (?, ?, ?, 0, 0, 0)"_s,
                         {name + QString::number(i), classPath}, u"subject"_s);
    return ids;
}

// 1000 units worth 10000 of every goods on one side of the partner's lending rows.
void Lend(db::Connection &db, qint64 partner, const QString &side, qint64 firstGoods, int goodsPerStore)
{
    // `side` becomes part of the column names, which cannot be bound as parameters: "jj" gives
    // jjnumber, jjmoney, qcjjnumber and qcjjmoney.
    const QString sql = u"INSERT INTO goodsinout (id, customerid, goodsid, %1number, %1money, qc%1number, "
                        "qc%1money) VALUES (?, ?, ?, 1000, 10000, 1000, 10000)"_s.arg(side);
    for (int i = 0; i < goodsPerStore; ++i)
        InsertRow(db, sql, {partner, firstGoods + i}, u"goodsinout"_s);
}

} // namespace

Shop MakeShop(db::Connection &db, int goodsPerStore)
{
    Shop shop;
    for (qint64 &store : shop.stores)
        store = InsertRow(db, u"INSERT INTO store (id, name) VALUES (?, ?)"_s, {u"店"_s}, u"store"_s);
    for (int i = 0; i < goodsPerStore; ++i) {
        const qint64 goods = InsertRow(db, u"INSERT INTO goods (id, name, class, jhprice) VALUES (?, ?, ?, 10)"_s,
                                       {u"商品%1"_s.arg(i), u"/其它"_s}, u"goods"_s);
        // Only the first id is kept. Lend, PickGoods and the sales history reach the other goods
        // as firstGoods + i, so the goods must get consecutive ids, with no other goods inserted
        // during this loop.
        if (i == 0)
            shop.firstGoods = goods;
        for (const qint64 store : shop.stores)
            InsertRow(db,
                      u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney, qckcnumber, qckcmoney) "
                      "VALUES (?, ?, ?, 1000, 10000, 1000, 10000)"_s,
                      {store, goods}, u"storegoods"_s);
    }
    const QString partner = u"INSERT INTO customer (id, name, class, yfmoney, ysmoney, ysuplimit, xfmoney, jf, "
                            "gmcs) VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0)"_s;
    shop.supplier = InsertRow(db, partner, {u"供货商"_s, u"/供货商"_s}, u"customer"_s);
    shop.customer = InsertRow(db, partner, {u"顾客"_s, u"/零售客户"_s}, u"customer"_s);
    Lend(db, shop.supplier, u"jj"_s, shop.firstGoods, goodsPerStore);
    Lend(db, shop.customer, u"jc"_s, shop.firstGoods, goodsPerStore);
    // This subject is looked up rather than made, so the account set must already hold it when the
    // shop is built.
    shop.cash = db.query(u"SELECT id FROM subject WHERE name = '现金'"_s).first().integer(0);
    shop.expenses = AddSubjects(db, u"办公费"_s, u"/费用成本类/办公费"_s);
    shop.incomes = AddSubjects(db, u"利息收入"_s, u"/收入成果类/利息收入"_s);
    shop.assets = AddSubjects(db, u"设备"_s, u"/资产类/固定资产"_s);
    shop.accounts = AddSubjects(db, u"银行"_s, u"/资产类/银行存款"_s);
    InsertRow(
        db, u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, '期初建帐', '是否为期初建帐阶段', 'false')"_s,
        {}, u"systemset"_s);
    // The month opens on the very date that InsertDraft gives its documents.
    InsertRow(db, u"INSERT INTO monthtable (id, yf, qsdate) VALUES (?, '本月', ?)"_s, {kBenchDate}, u"monthtable"_s);
    return shop;
}

qint64 InsertRow(db::Connection &db, const QString &sql, QVariantList values, const QString &table)
{
    const qint64 id = db::NextTableId(db, table);
    values.prepend(id);
    db.execute(sql, values);
    return id;
}

namespace {

// `values` must leave out the id: it heads the column list here, and InsertRow prepends its value.
// Two pairs thus give three columns and three question marks. Column names go into the SQL text as
// they are.
qint64 InsertValues(db::Connection &db, const QString &table, const Values &values)
{
    QStringList columns{u"id"_s};
    QVariantList params;
    for (const auto &[column, value] : values) {
        columns << column;
        params << value;
    }
    return InsertRow(db,
                     u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s),
                                                              QStringList(columns.size(), u"?"_s).join(u", "_s)),
                     params, table);
}

} // namespace

qint64 InsertDraft(db::Connection &db, const QString &kind, const Values &header, const QList<Values> &lines)
{
    // The header goes in first because each line stores its id as checkid. `header` must not
    // repeat the four columns set here, or the statement would name a column twice.
    const qint64 id = InsertValues(
        db, u"maincheck"_s,
        Values{{u"djtype"_s, kind}, {u"rq"_s, kBenchDate}, {u"ifcheck"_s, u"false"_s}, {u"ifrollback"_s, u"false"_s}} +
            header);
    for (const Values &line : lines)
        InsertValues(db, u"detailcheck"_s, Values{{u"checkid"_s, id}} + line);
    return id;
}

QList<qint64> PickGoods(QRandomGenerator &random, qint64 firstGoods, int goodsPerStore)
{
    QList<qint64> goods;
    // A goods already picked is drawn again, so the loop needs at least kLines goods to end, and
    // the number of draws varies.
    while (goods.size() < kLines) {
        const qint64 id = firstGoods + random.bounded(goodsPerStore);
        if (!goods.contains(id))
            goods.append(id);
    }
    return goods;
}

double Cents(QRandomGenerator &random, int from, int to)
{
    // Works in whole cents and leaves out the upper bound: 5 to 50 gives 500 + 0..4499, so 5.00 to
    // 49.99.
    return (from * 100 + random.bounded((to - from) * 100)) / 100.0;
}

} // namespace kalvo::bench
