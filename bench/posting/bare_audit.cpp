/*
 * Posts one draft document with plain SQL inside a single write transaction. BareAudit reads the
 * header and the lines into plain structs and hands them to Purchase, Sale or BareKindAudit, which
 * change stock, lines, partner, subjects and journal and then mark the document as checked. The
 * helpers work on the connection they are given and rely on BareAudit having begun the
 * transaction. Sums gathered over the lines feed the subject movements, so the line loops come
 * first.
 */
#include "bench/posting/bare_audit.h"

#include "bench/posting/bare_kinds.h"
#include "bench/posting/bare_sqlite.h"

using namespace Qt::StringLiterals;

namespace kalvo::bench {
namespace {

// BareValue keeps just the address of a text, so a bound name must stay alive while its statement
// is stepped; these constants last as long as the program.
const QByteArray kRunner = QByteArrayLiteral("超级用户");
const QByteArray kPayable = QByteArrayLiteral("应付款");
const QByteArray kReceivable = QByteArrayLiteral("应收款");
const QByteArray kCash = QByteArrayLiteral("现金");
const QByteArray kStock = QByteArrayLiteral("库存商品");

// Takes goods in at the lines' own amounts, so the stock rows can be moved without being read
// first. With goods of 100, an agreed sum of 95 and 60 paid, the payable and the partner's yfmoney
// rise by 35, cash falls by 60, the discount income gets 5 and stock 100.
void Purchase(BareSqlite &db, const BareHeader &header, const BareLines &lines, qint64 id)
{
    double goods = 0;
    for (const BareLine &line : lines) {
        BareRow row = db.query("UPDATE storegoods SET kcnumber = kcnumber + ?, kcmoney = kcmoney + ? "
                               "WHERE storeid = ? AND goodsid = ? RETURNING kcnumber, kcmoney",
                               {line.number, line.je, header.jhstoreid, line.goodsid});
        // query only binds the values; stepping to the end is what runs the UPDATE and finishes
        // its RETURNING rows.
        while (row.next()) {
        }
        db.execute("UPDATE detailcheck SET rknumber = ?, rkmoney = ? WHERE id = ?", {line.number, line.je, line.id});
        db.execute("UPDATE goods SET jhprice = ? WHERE id = ?", {line.price, line.goodsid});
        goods += line.je;
    }
    const double agreed = header.cjmoney;
    const double paid = header.sfmoney;
    db.execute("UPDATE customer SET yfmoney = yfmoney + ? WHERE id = ?", {agreed - paid, header.customerid});
    BareSubjectMovement(db, kPayable, agreed - paid, true, agreed - paid, id);
    BareSubjectMovement(db, kCash, -paid, false, paid, id);
    BareSubjectMovement(db, QByteArrayLiteral("进货打折收入"), goods - agreed, true, goods - agreed, id);
    BareSubjectMovement(db, kStock, goods, true, goods, id);
    db.execute("UPDATE maincheck SET runner = ?, ifcheck = 'true', increase = ? WHERE id = ?",
               {kRunner, agreed - paid, id});
}

double PointsPerPurchase(BareSqlite &db)
{
    BareRow row = db.query("SELECT f_value FROM systemset WHERE mkey = '打折配置' AND name = '购买次数积分率'");
    const double points = row.next() ? row.number(0) : 0;
    // Only the first row is wanted, so the statement is reset here and does not stay active into
    // the commit.
    row.finish();
    return points;
}

void Sale(BareSqlite &db, const BareHeader &header, const BareLines &lines, qint64 id)
{
    // The rows are read once and written back below as absolute figures, so a goods may stand on
    // one line only, and the IN list has places for five lines.
    const BareGoodsRows rows = BareReadByGoods(db,
                                               "SELECT id, goodsid, kcnumber, kcmoney FROM storegoods "
                                               "WHERE storeid = ? AND goodsid IN (?, ?, ?, ?, ?)",
                                               header.chstoreid, lines);
    double revenue = 0;
    double cost = 0;
    for (const BareLine &line : lines) {
        const BareGoodsRow &row = BareRowOf(rows, line.goodsid);
        // Cost follows the store's average, so the quantity on hand must not be zero. A row of 10
        // worth 50 and a line of 4 sold for 32 give a cost of 20, leave 6 worth 30 and put 12 in
        // ml.
        const double value = row.value / row.quantity * line.number;
        db.execute("UPDATE storegoods SET kcnumber = ?, kcmoney = ? WHERE id = ?",
                   {row.quantity - line.number, row.value - value, row.id});
        db.execute("UPDATE detailcheck SET cknumber = ?, ckmoney = ?, ml = ? WHERE id = ?",
                   {line.number, value, line.je - value, line.id});
        revenue += line.je;
        cost += value;
    }
    const double points = PointsPerPurchase(db);
    const double agreed = header.cjmoney;
    const double paid = header.sfmoney;
    db.execute("UPDATE customer SET ysmoney = ysmoney + ?, xfmoney = xfmoney + ?, jf = jf + ?, gmcs = gmcs + 1, "
               "pjrq = ? WHERE id = ?",
               {agreed - paid, paid, points, header.rq, header.customerid});
    BareSubjectMovement(db, kReceivable, agreed - paid, true, agreed - paid, id);
    BareSubjectMovement(db, kCash, paid, true, paid, id);
    BareSubjectMovement(db, kStock, -cost, false, cost, id);
    BareSubjectMovement(db, QByteArrayLiteral("销售收入"), revenue, true, revenue, id);
    BareSubjectMovement(db, QByteArrayLiteral("销售成本"), cost, true, cost, id);
    db.execute("UPDATE maincheck SET runner = ?, ifcheck = 'true', increase = ?, jfchange = ?, skje = ? WHERE id = ?",
               {kRunner, agreed - paid, points, paid, id});
}

BareHeader ReadHeader(BareSqlite &db, qint64 id)
{
    // ifcheck is column 6, read but not kept, so rq comes from column 7. A document that is not
    // found leaves the header at its zero defaults.
    BareRow row = db.query("SELECT jhstoreid, chstoreid, customerid, subjectid, cjmoney, sfmoney, ifcheck, rq "
                           "FROM maincheck WHERE id = ?",
                           {id});
    BareHeader header;
    if (row.next())
        header = {row.integer(0), row.integer(1), row.integer(2), row.integer(3),
                  row.number(4),  row.number(5),  row.text(7)};
    row.finish();
    return header;
}

// Reads every row of a statement whose values nobody needs further.
void ReadAll(BareRow row)
{
    while (row.next()) {
    }
}

BareLines ReadLines(BareSqlite &db, qint64 id)
{
    BareLines lines;
    BareRow row = db.query("SELECT id, goodsid, subjectid, number, price, je FROM detailcheck WHERE checkid = ?", {id});
    while (row.next())
        lines.append({row.integer(0), row.integer(1), row.integer(2), row.number(3), row.number(4), row.number(5)});
    return lines;
}

} // namespace

void BareAudit(BareSqlite &db, const QString &kind, qint64 id)
{
    // The write lock is taken before the first read, so no other connection can change the figures
    // between reading them and writing back results computed from them.
    db.begin();
    const BareHeader header = ReadHeader(db, id);
    ReadAll(db.query("SELECT name, f_value FROM systemset WHERE mkey IN ('期初建帐', '其它配置') "
                     "AND name IN ('是否为期初建帐阶段', '允许负库存')"));
    ReadAll(db.query("SELECT qsdate FROM monthtable WHERE yf = '本月'"));
    const BareLines lines = ReadLines(db, id);
    if (kind == u"进货单"_s)
        Purchase(db, header, lines, id);
    else if (kind == u"零售单"_s || kind == u"批发单"_s)
        Sale(db, header, lines, id);
    else
        BareKindAudit(db, kind, header, lines, id);
    db.commit();
}

} // namespace kalvo::bench
