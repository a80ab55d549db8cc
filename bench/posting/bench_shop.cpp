#include "bench/posting/bench_shop.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

namespace kalvo::bench {
namespace {

QList<qint64> AddSubjects(db::Connection &db, const QString &name, const QString &classPath)
{
    QList<qint64> ids;
    for (int i = 1; i <= kLines; ++i)
        ids << InsertRow(db,
                         QStringLiteral("INSERT INTO subject (id, name, class, qcmoney, ljmoney, bymoney) "
                                        "VALUES (?, ?, ?, 0, 0, 0)"),
                         {name + QString::number(i), classPath}, QStringLiteral("subject"));
    return ids;
}

// 1000 units worth 10000 of every goods on one side of the partner's lending rows.
void Lend(db::Connection &db, qint64 partner, const QString &side, qint64 firstGoods, int goodsPerStore)
{
    const QString sql = QStringLiteral("INSERT INTO goodsinout (id, customerid, goodsid, %1number, %1money, qc%1number, "
                                       "qc%1money) VALUES (?, ?, ?, 1000, 10000, 1000, 10000)")
                            .arg(side);
    for (int i = 0; i < goodsPerStore; ++i)
        InsertRow(db, sql, {partner, firstGoods + i}, QStringLiteral("goodsinout"));
}

} // namespace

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
    Lend(db, shop.supplier, QStringLiteral("jj"), shop.firstGoods, goodsPerStore);
    Lend(db, shop.customer, QStringLiteral("jc"), shop.firstGoods, goodsPerStore);
    shop.cash = db.query(QStringLiteral("SELECT id FROM subject WHERE name = '现金'")).first().integer(0);
    shop.expenses = AddSubjects(db, QStringLiteral("办公费"), QStringLiteral("/费用成本类/办公费"));
    shop.incomes = AddSubjects(db, QStringLiteral("利息收入"), QStringLiteral("/收入成果类/利息收入"));
    shop.assets = AddSubjects(db, QStringLiteral("设备"), QStringLiteral("/资产类/固定资产"));
    shop.accounts = AddSubjects(db, QStringLiteral("银行"), QStringLiteral("/资产类/银行存款"));
    InsertRow(db, QStringLiteral("INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, '期初建帐', '是否为期初建帐阶段', 'false')"),
              {}, QStringLiteral("systemset"));
    InsertRow(db, QStringLiteral("INSERT INTO monthtable (id, yf, qsdate) VALUES (?, '本月', ?)"), {kBenchDate},
              QStringLiteral("monthtable"));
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

qint64 InsertValues(db::Connection &db, const QString &table, const Values &values)
{
    QStringList columns{QStringLiteral("id")};
    QVariantList params;
    for (const auto &[column, value] : values) {
        columns << column;
        params << value;
    }
    return InsertRow(db,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(QStringLiteral(", ")),
                              QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     params, table);
}

} // namespace

qint64 InsertDraft(db::Connection &db, const QString &kind, const Values &header, const QList<Values> &lines)
{
    const qint64 id = InsertValues(db, QStringLiteral("maincheck"),
                                   Values{{QStringLiteral("djtype"), kind},
                                          {QStringLiteral("rq"), kBenchDate},
                                          {QStringLiteral("ifcheck"), QStringLiteral("false")},
                                          {QStringLiteral("ifrollback"), QStringLiteral("false")}}
                                       + header);
    for (const Values &line : lines)
        InsertValues(db, QStringLiteral("detailcheck"), Values{{QStringLiteral("checkid"), id}} + line);
    return id;
}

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

} // namespace kalvo::bench
