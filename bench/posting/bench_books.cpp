#include "bench/posting/bench_books.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/accountset/account_set_template.h"

#include <QRandomGenerator>
#include <cmath>

namespace kalvo::bench {
namespace {

constexpr int kLines = 5;
const QString kDate = QStringLiteral("2026-12-14");

// Sets a "标识" counter to `last`, the last id a table has handed out.
void SetCounter(db::Connection &db, const QString &table, qint64 last)
{
    db::NextTableId(db, table); // makes the row when missing
    db.execute(QStringLiteral("UPDATE systemset SET f_value = ? WHERE mkey = '标识' AND name = ?"),
               {QString::number(last), table});
}

qint64 InsertRow(db::Connection &db, const QString &sql, QVariantList values, const QString &table)
{
    const qint64 id = db::NextTableId(db, table);
    values.prepend(id);
    db.execute(sql, values);
    return id;
}

// Five distinct goods ids of the store's range, in random order.
QList<qint64> PickGoods(QRandomGenerator &random, qint64 firstGoods, int goodsPerStore)
{
    QList<qint64> goods;
    while (goods.size() < kLines) {
        const qint64 id = firstGoods + random.bounded(goodsPerStore);
        if (!goods.contains(id))
            goods.append(id);
    }
    return goods;
}

double Cents(QRandomGenerator &random, int from, int to)
{
    return (from * 100 + random.bounded((to - from) * 100)) / 100.0;
}

struct Shop {
    qint64 stores[2] = {};
    qint64 firstGoods = 0;
    qint64 supplier = 0;
    qint64 customer = 0;
    qint64 cash = 0;
};

Shop MakeShop(db::Connection &db, int goodsPerStore)
{
    Shop shop;
    for (qint64 &store : shop.stores)
        store = InsertRow(db, QStringLiteral("INSERT INTO store (id, name) VALUES (?, ?)"), {QStringLiteral("店")},
                          QStringLiteral("store"));
    for (int i = 0; i < goodsPerStore; ++i) {
        const qint64 goods = InsertRow(db, QStringLiteral("INSERT INTO goods (id, name, class, jhprice) VALUES (?, ?, ?, 10)"),
                                       {QStringLiteral("商品%1").arg(i), QStringLiteral("/其它")}, QStringLiteral("goods"));
        if (i == 0)
            shop.firstGoods = goods;
        for (const qint64 store : shop.stores)
            InsertRow(db,
                      QStringLiteral("INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney, qckcnumber, qckcmoney) "
                                     "VALUES (?, ?, ?, 1000, 10000, 1000, 10000)"),
                      {store, goods}, QStringLiteral("storegoods"));
    }
    const QString partner = QStringLiteral("INSERT INTO customer (id, name, class, yfmoney, ysmoney, ysuplimit, xfmoney, jf, "
                                           "gmcs) VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0)");
    shop.supplier = InsertRow(db, partner, {QStringLiteral("供货商"), QStringLiteral("/供货商")}, QStringLiteral("customer"));
    shop.customer = InsertRow(db, partner, {QStringLiteral("顾客"), QStringLiteral("/零售客户")}, QStringLiteral("customer"));
    shop.cash = db.query(QStringLiteral("SELECT id FROM subject WHERE name = '现金'")).first().integer(0);
    InsertRow(db, QStringLiteral("INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, '期初建帐', '是否为期初建帐阶段', 'false')"),
              {}, QStringLiteral("systemset"));
    InsertRow(db, QStringLiteral("INSERT INTO monthtable (id, yf, qsdate) VALUES (?, '本月', ?)"), {kDate},
              QStringLiteral("monthtable"));
    return shop;
}

// A purchase with a discount, half paid; a retail sale, paid but for 10.
Draft AddDraft(db::Connection &db, QRandomGenerator &random, const Shop &shop, int number, int goodsPerStore)
{
    const bool purchase = number % 2 == 0;
    const qint64 store = shop.stores[(number / 2) % 2];
    QList<QVariantList> lines;
    double total = 0;
    for (const qint64 goods : PickGoods(random, shop.firstGoods, goodsPerStore)) {
        const double quantity = 1 + random.bounded(purchase ? 10 : 3);
        const double price = Cents(random, 5, 50);
        lines.append({goods, quantity, price, quantity * price});
        total += quantity * price;
    }
    const double agreed = purchase ? total - std::round(total * 2) / 100 : total;
    const double paid = purchase ? std::floor(agreed / 2) : agreed - 10;
    const QString kind = purchase ? QStringLiteral("进货单") : QStringLiteral("零售单");
    const qint64 id = InsertRow(
        db,
        QStringLiteral("INSERT INTO maincheck (id, djtype, rq, jhstoreid, chstoreid, customerid, subjectid, cjmoney, sfmoney, "
                       "ifcheck, ifrollback) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'false', 'false')"),
        {kind, kDate, purchase ? QVariant(store) : QVariant(), purchase ? QVariant() : QVariant(store),
         purchase ? shop.supplier : shop.customer, shop.cash, agreed, paid},
        QStringLiteral("maincheck"));
    for (const QVariantList &line : lines)
        InsertRow(db,
                  QStringLiteral("INSERT INTO detailcheck (id, checkid, goodsid, number, price, je, jf, zk) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 0, 1)"),
                  QVariantList{id} + line, QStringLiteral("detailcheck"));
    return {kind, id};
}

} // namespace

QList<Draft> MakeBooks(const QString &path, const BookSize &size)
{
    db::Connection db({db::Engine::SQLite, path, {}, 0, {}, {}, true});
    server::FillNewAccountSet(db);
    db::Transaction transaction(db);
    const Shop shop = MakeShop(db, size.goodsPerStore);
    QRandomGenerator random(20261214);
    QList<Draft> drafts;
    for (int i = 0; i < size.documents; ++i)
        drafts.append(AddDraft(db, random, shop, i, size.goodsPerStore));
    transaction.commit();
    return drafts;
}

void AddHistory(db::Connection &db, int documents, int goodsPerStore)
{
    db::Transaction transaction(db);
    const qint64 firstHeader = db::NextTableId(db, QStringLiteral("maincheck")) + 1;
    const qint64 firstLine = db::NextTableId(db, QStringLiteral("detailcheck")) + 1;
    const qint64 firstJournal = db::NextTableId(db, QStringLiteral("subchange")) + 1;
    const qint64 store = db.query(QStringLiteral("SELECT MIN(id) FROM store")).first().integer(0);
    const qint64 goods = db.query(QStringLiteral("SELECT MIN(id) FROM goods")).first().integer(0);
    const qint64 subject = db.query(QStringLiteral("SELECT id FROM subject WHERE name = '库存商品'")).first().integer(0);
    for (int i = 0; i < documents; ++i) {
        const qint64 header = firstHeader + i;
        db.execute(QStringLiteral("INSERT INTO maincheck (id, djtype, rq, jhstoreid, cjmoney, sfmoney, runner, ifcheck, "
                                  "ifrollback) VALUES (?, '进货单', '2025-06-30', ?, 0, 0, '超级用户', 'true', 'false')"),
                   {header, store});
        for (int line = 0; line < kLines; ++line)
            db.execute(QStringLiteral("INSERT INTO detailcheck (id, checkid, goodsid, number, price, je, rknumber, rkmoney) "
                                      "VALUES (?, ?, ?, 0, 0, 0, 0, 0)"),
                       {firstLine + qint64(i) * kLines + line, header, goods + (i * kLines + line) % goodsPerStore});
        for (int row = 0; row < 4; ++row)
            db.execute(QStringLiteral("INSERT INTO subchange (id, subjectid, zjmoney, jsmoney, checkid) VALUES (?, ?, 0, NULL, ?)"),
                       {firstJournal + qint64(i) * 4 + row, subject, header});
    }
    SetCounter(db, QStringLiteral("maincheck"), firstHeader + documents - 1);
    SetCounter(db, QStringLiteral("detailcheck"), firstLine + qint64(documents) * kLines - 1);
    SetCounter(db, QStringLiteral("subchange"), firstJournal + qint64(documents) * 4 - 1);
    transaction.commit();
}

} // namespace kalvo::bench
