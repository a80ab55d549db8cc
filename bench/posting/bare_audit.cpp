#include "bench/posting/bare_audit.h"

#include "bench/posting/bare_kinds.h"
#include "platform/db/connection.h"

#include <QHash>

namespace kalvo::bench {
namespace {

void Purchase(db::Connection &db, const db::Row &header, const db::RowSet &lines, qint64 id)
{
    double goods = 0;
    for (const db::Row &line : lines) {
        db.query(QStringLiteral("UPDATE storegoods SET kcnumber = kcnumber + ?, kcmoney = kcmoney + ? "
                                "WHERE storeid = ? AND goodsid = ? RETURNING kcnumber, kcmoney"),
                 {line.number(u"number"), line.number(u"je"), header.integer(u"jhstoreid"), line.integer(u"goodsid")});
        db.execute(QStringLiteral("UPDATE detailcheck SET rknumber = ?, rkmoney = ? WHERE id = ?"),
                   {line.number(u"number"), line.number(u"je"), line.integer(u"id")});
        db.execute(QStringLiteral("UPDATE goods SET jhprice = ? WHERE id = ?"),
                   {line.number(u"price"), line.integer(u"goodsid")});
        goods += line.number(u"je");
    }
    const double agreed = header.number(u"cjmoney");
    const double paid = header.number(u"sfmoney");
    db.execute(QStringLiteral("UPDATE customer SET yfmoney = yfmoney + ? WHERE id = ?"),
               {agreed - paid, header.integer(u"customerid")});
    BareSubjectMovement(db, QStringLiteral("应付款"), agreed - paid, true, agreed - paid, id);
    BareSubjectMovement(db, QStringLiteral("现金"), -paid, false, paid, id);
    BareSubjectMovement(db, QStringLiteral("进货打折收入"), goods - agreed, true, goods - agreed, id);
    BareSubjectMovement(db, QStringLiteral("库存商品"), goods, true, goods, id);
    db.execute(QStringLiteral("UPDATE maincheck SET runner = ?, ifcheck = 'true', increase = ? WHERE id = ?"),
               {QStringLiteral("超级用户"), agreed - paid, id});
}

void Sale(db::Connection &db, const db::Row &header, const db::RowSet &lines, qint64 id)
{
    QVariantList params{header.integer(u"chstoreid")};
    for (const db::Row &line : lines)
        params << line.integer(u"goodsid");
    const db::RowSet rows = db.query(QStringLiteral("SELECT id, goodsid, kcnumber, kcmoney FROM storegoods "
                                                    "WHERE storeid = ? AND goodsid IN (?, ?, ?, ?, ?)"),
                                     params);
    QHash<qint64, qsizetype> stock;
    for (const db::Row &row : rows)
        stock.insert(row.integer(u"goodsid"), row.index());
    double revenue = 0;
    double cost = 0;
    for (const db::Row &line : lines) {
        const db::Row row = rows[stock.value(line.integer(u"goodsid"))];
        const double quantity = line.number(u"number");
        const double value = row.number(u"kcmoney") / row.number(u"kcnumber") * quantity;
        db.execute(QStringLiteral("UPDATE storegoods SET kcnumber = ?, kcmoney = ? WHERE id = ?"),
                   {row.number(u"kcnumber") - quantity, row.number(u"kcmoney") - value, row.integer(u"id")});
        db.execute(QStringLiteral("UPDATE detailcheck SET cknumber = ?, ckmoney = ?, ml = ? WHERE id = ?"),
                   {quantity, value, line.number(u"je") - value, line.integer(u"id")});
        revenue += line.number(u"je");
        cost += value;
    }
    const double points =
        db.query(QStringLiteral("SELECT f_value FROM systemset WHERE mkey = '打折配置' AND name = '购买次数积分率'"))
            .first()
            .number(0);
    const double agreed = header.number(u"cjmoney");
    const double paid = header.number(u"sfmoney");
    db.execute(QStringLiteral("UPDATE customer SET ysmoney = ysmoney + ?, xfmoney = xfmoney + ?, jf = jf + ?, "
                              "gmcs = gmcs + 1, pjrq = ? WHERE id = ?"),
               {agreed - paid, paid, points, header.text(u"rq"), header.integer(u"customerid")});
    BareSubjectMovement(db, QStringLiteral("应收款"), agreed - paid, true, agreed - paid, id);
    BareSubjectMovement(db, QStringLiteral("现金"), paid, true, paid, id);
    BareSubjectMovement(db, QStringLiteral("库存商品"), -cost, false, cost, id);
    BareSubjectMovement(db, QStringLiteral("销售收入"), revenue, true, revenue, id);
    BareSubjectMovement(db, QStringLiteral("销售成本"), cost, true, cost, id);
    db.execute(QStringLiteral("UPDATE maincheck SET runner = ?, ifcheck = 'true', increase = ?, jfchange = ?, skje = ? "
                              "WHERE id = ?"),
               {QStringLiteral("超级用户"), agreed - paid, points, paid, id});
}

} // namespace

void BareAudit(db::Connection &db, const QString &kind, qint64 id)
{
    db::Transaction transaction(db);
    const db::RowSet header = db.query(QStringLiteral("SELECT jhstoreid, chstoreid, customerid, subjectid, cjmoney, sfmoney, "
                                                      "ifcheck, rq FROM maincheck WHERE id = ?"),
                                       {id});
    db.query(QStringLiteral("SELECT name, f_value FROM systemset WHERE mkey IN ('期初建帐', '其它配置') "
                            "AND name IN ('是否为期初建帐阶段', '允许负库存')"));
    db.query(QStringLiteral("SELECT qsdate FROM monthtable WHERE yf = '本月'"));
    const db::RowSet lines = db.query(
        QStringLiteral("SELECT id, goodsid, subjectid, number, price, je FROM detailcheck WHERE checkid = ?"), {id});
    if (kind == QStringLiteral("进货单"))
        Purchase(db, header.first(), lines, id);
    else if (kind == QStringLiteral("零售单") || kind == QStringLiteral("批发单"))
        Sale(db, header.first(), lines, id);
    else
        BareKindAudit(db, kind, header.first(), lines, id);
    transaction.commit();
}

} // namespace kalvo::bench
