#include "bench/posting/bare_kinds.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

#include <QHash>
#include <QStringList>

namespace kalvo::bench {
namespace {

struct BarePlan {
    QString valued;           // the store whose rows value the goods: read, then written back
    QString moved;            // a store whose rows the lines move by relative updates
    QString lending;          // the lending side read and written back: "jc", "jj" or empty
    bool lineSubjects = false; // each line moves its subject, with a journal row
    bool partner = false;
    bool account = false;     // the header's account moves, with a journal row
    bool goodsPrice = false;  // each line writes its goods' price
    QStringList subjects;     // named subjects, each with a journal row
};

const QHash<QString, BarePlan> &Plans()
{
    const QString stock = QStringLiteral("库存商品");
    const QString payable = QStringLiteral("应付款");
    const QString receivable = QStringLiteral("应收款");
    const QString lentOut = QStringLiteral("借出商品");
    const QString borrowedIn = QStringLiteral("借进商品");
    const QString chstoreid = QStringLiteral("chstoreid");
    const QString jhstoreid = QStringLiteral("jhstoreid");
    const QString jc = QStringLiteral("jc");
    const QString jj = QStringLiteral("jj");
    const BarePlan lines{.lineSubjects = true};
    const BarePlan linesAndPartner{.lineSubjects = true, .partner = true};
    const BarePlan settled{.lineSubjects = true, .partner = true, .account = true};
    const auto with = [](BarePlan plan, const QStringList &subjects) {
        plan.subjects = subjects;
        return plan;
    };
    static const QHash<QString, BarePlan> plans = {
        {QStringLiteral("进货退货单"), {.valued = chstoreid, .partner = true,
                                   .subjects = {payable, stock, QStringLiteral("进货退货差价")}}},
        {QStringLiteral("销售退货单"), {.valued = jhstoreid, .partner = true, .account = true,
                                   .subjects = {stock, QStringLiteral("销售收入"), QStringLiteral("销售成本")}}},
        {QStringLiteral("同价调拨单"), {.valued = chstoreid, .moved = jhstoreid}},
        {QStringLiteral("变价调拨单"), {.valued = chstoreid, .moved = jhstoreid, .goodsPrice = true,
                                   .subjects = {stock, QStringLiteral("变价调拨差价")}}},
        {QStringLiteral("报损单"), {.valued = chstoreid, .subjects = {stock, QStringLiteral("商品报损")}}},
        {QStringLiteral("赠送单"), {.valued = chstoreid, .subjects = {stock, QStringLiteral("商品赠出")}}},
        {QStringLiteral("获赠单"), {.valued = jhstoreid, .subjects = {stock, QStringLiteral("商品获赠收入")}}},
        {QStringLiteral("报溢单"), {.valued = jhstoreid, .subjects = {stock, QStringLiteral("商品报溢收入")}}},
        {QStringLiteral("商品调价单"), {.valued = jhstoreid, .subjects = {stock, QStringLiteral("成本调价收入")}}},
        {QStringLiteral("拆装/生产单"), {.valued = chstoreid, .moved = jhstoreid,
                                    .subjects = {stock, QStringLiteral("商品拆装/生产差价")}}},
        {QStringLiteral("借出单"), {.valued = chstoreid, .lending = jc, .subjects = {lentOut, stock}}},
        {QStringLiteral("借出还回单"), {.moved = jhstoreid, .lending = jc, .subjects = {lentOut, stock}}},
        {QStringLiteral("借转销售单"), {.lending = jc, .partner = true, .account = true,
                                   .subjects = {receivable, lentOut, QStringLiteral("销售收入"),
                                                QStringLiteral("销售成本")}}},
        {QStringLiteral("借进单"), {.valued = jhstoreid, .lending = jj, .subjects = {borrowedIn, stock}}},
        {QStringLiteral("借进还出单"), {.moved = chstoreid, .lending = jj, .subjects = {borrowedIn, stock}}},
        {QStringLiteral("借进转进货单"), {.lending = jj, .partner = true, .account = true,
                                    .subjects = {payable, borrowedIn, QStringLiteral("借转进货结算与成本差")}}},
        {QStringLiteral("现金费用单"), with(lines, {QStringLiteral("现金")})},
        {QStringLiteral("一般费用单"), with(settled, {payable})},
        {QStringLiteral("其它收入单"), with(settled, {receivable})},
        {QStringLiteral("提现/存现/转帐单"), {.lineSubjects = true, .account = true}},
        {QStringLiteral("收款单"), with(linesAndPartner, {receivable})},
        {QStringLiteral("付款单"), with(linesAndPartner, {payable})},
        {QStringLiteral("固定资产购置单"), with(settled, {payable})},
        {QStringLiteral("固定资产变卖单"), with(settled, {receivable})},
        {QStringLiteral("固定资产折旧单"), with(lines, {QStringLiteral("固定资产折旧")})},
        {QStringLiteral("待摊费用发生单"), with(lines, {QStringLiteral("待摊费用")})},
        {QStringLiteral("待摊费用摊销单"), with(lines, {QStringLiteral("待摊费用")})},
        {QStringLiteral("应收款减少单"), with(linesAndPartner, {receivable})},
        {QStringLiteral("应收款增加单"), with(linesAndPartner, {receivable})},
        {QStringLiteral("应付款增加单"), with(linesAndPartner, {payable})},
        {QStringLiteral("应付款减少单"), with(linesAndPartner, {payable})},
        {QStringLiteral("资金减少单"), {.lineSubjects = true, .account = true}},
        {QStringLiteral("资金增加单"), {.lineSubjects = true, .account = true}},
        {QStringLiteral("收入转期初单"), with(lines, {QStringLiteral("期初资本")})},
        {QStringLiteral("费用转期初单"), with(lines, {QStringLiteral("期初资本")})},
        {QStringLiteral("会计凭证"), lines},
    };
    return plans;
}

// The rows that `sql` reads for the lines' goods after `params`, and their index by goods.
QHash<qint64, qsizetype> ReadByGoods(db::Connection &db, db::RowSet &rows, const QString &sql,
                                     const QVariantList &params, const db::RowSet &lines)
{
    QVariantList goods = params;
    for (const db::Row &line : lines)
        goods << line.integer(u"goodsid");
    rows = db.query(sql, goods);
    QHash<qint64, qsizetype> byGoods;
    for (const db::Row &row : rows)
        byGoods.insert(row.integer(u"goodsid"), row.index());
    return byGoods;
}

// Values the lines' goods at the store's average cost, moves them out of the sending store or
// into the receiving one, and writes the rows back; answers the value.
double ValueInStore(db::Connection &db, const db::Row &header, const QString &store, const db::RowSet &lines)
{
    db::RowSet rows;
    const auto byGoods = ReadByGoods(db, rows,
                                     QStringLiteral("SELECT id, goodsid, kcnumber, kcmoney FROM storegoods "
                                                    "WHERE storeid = ? AND goodsid IN (?, ?, ?, ?, ?)"),
                                     {header.integer(store)}, lines);
    const double sign = store == QLatin1String("jhstoreid") ? 1 : -1;
    double total = 0;
    for (const db::Row &line : lines) {
        const db::Row row = rows[byGoods.value(line.integer(u"goodsid"))];
        const double quantity = line.number(u"number");
        const double value = row.number(u"kcmoney") / row.number(u"kcnumber") * quantity;
        db.execute(QStringLiteral("UPDATE storegoods SET kcnumber = ?, kcmoney = ? WHERE id = ?"),
                   {row.number(u"kcnumber") + sign * quantity, row.number(u"kcmoney") + sign * value,
                    row.integer(u"id")});
        total += value;
    }
    return total;
}

void MoveInStore(db::Connection &db, const db::Row &header, const QString &store, const db::RowSet &lines)
{
    for (const db::Row &line : lines) {
        db.query(QStringLiteral("UPDATE storegoods SET kcnumber = kcnumber + ?, kcmoney = kcmoney + ? "
                                "WHERE storeid = ? AND goodsid = ? RETURNING kcnumber, kcmoney"),
                 {line.number(u"number"), line.number(u"je"), header.integer(store), line.integer(u"goodsid")});
    }
}

void MoveLending(db::Connection &db, const db::Row &header, const QString &side, const db::RowSet &lines)
{
    db::RowSet rows;
    const auto byGoods =
        ReadByGoods(db, rows,
                    QStringLiteral("SELECT id, goodsid, %1number, %1money FROM goodsinout "
                                   "WHERE customerid = ? AND goodsid IN (?, ?, ?, ?, ?)")
                        .arg(side),
                    {header.integer(u"customerid")}, lines);
    const QString update = QStringLiteral("UPDATE goodsinout SET %1number = ?, %1money = ? WHERE id = ?").arg(side);
    for (const db::Row &line : lines) {
        const db::Row row = rows[byGoods.value(line.integer(u"goodsid"))];
        const double quantity = line.number(u"number");
        const double value = quantity * (row.number(3) / row.number(2));
        db.execute(update, {row.number(2) - quantity, row.number(3) - value, row.integer(u"id")});
    }
}

void MoveSubjectById(db::Connection &db, qint64 subject, double change, qint64 document)
{
    db.execute(QStringLiteral("UPDATE subject SET ljmoney = ljmoney + ?, bymoney = bymoney + ? WHERE id = ?"),
               {change, change, subject});
    db.execute(QStringLiteral("INSERT INTO subchange (id, subjectid, zjmoney, jsmoney, checkid) VALUES (?, ?, ?, ?, ?)"),
               {db::NextTableId(db, QStringLiteral("subchange")), subject, change, QVariant(), document});
}

} // namespace

void BareSubjectMovement(db::Connection &db, const QString &name, double change, bool increase, double amount,
                         qint64 document)
{
    const qint64 subject = db.query(QStringLiteral("UPDATE subject SET ljmoney = ljmoney + ?, bymoney = bymoney + ? "
                                                   "WHERE name = ? RETURNING id"),
                                    {change, change, name})
                               .first()
                               .integer(0);
    db.execute(QStringLiteral("INSERT INTO subchange (id, subjectid, zjmoney, jsmoney, checkid) VALUES (?, ?, ?, ?, ?)"),
               {db::NextTableId(db, QStringLiteral("subchange")), subject, increase ? QVariant(amount) : QVariant(),
                increase ? QVariant() : QVariant(amount), document});
}

void BareKindAudit(db::Connection &db, const QString &kind, const db::Row &header, const db::RowSet &lines, qint64 id)
{
    const BarePlan plan = Plans().value(kind);
    double value = 0;
    if (!plan.valued.isEmpty())
        value = ValueInStore(db, header, plan.valued, lines);
    if (!plan.moved.isEmpty())
        MoveInStore(db, header, plan.moved, lines);
    if (!plan.lending.isEmpty())
        MoveLending(db, header, plan.lending, lines);
    const bool goodsLines = !plan.valued.isEmpty() || !plan.moved.isEmpty() || !plan.lending.isEmpty();
    for (const db::Row &line : lines) {
        if (goodsLines) {
            db.execute(QStringLiteral("UPDATE detailcheck SET cknumber = ?, ckmoney = ?, rknumber = ?, rkmoney = ? "
                                      "WHERE id = ?"),
                       {line.number(u"number"), line.number(u"je"), line.number(u"number"), line.number(u"je"),
                        line.integer(u"id")});
        }
        if (plan.goodsPrice)
            db.execute(QStringLiteral("UPDATE goods SET dbprice = ? WHERE id = ?"),
                       {line.number(u"price"), line.integer(u"goodsid")});
        if (plan.lineSubjects)
            MoveSubjectById(db, line.integer(u"subjectid"), line.number(u"je"), id);
    }
    for (const QString &subject : plan.subjects)
        BareSubjectMovement(db, subject, value, true, value, id);
    if (plan.account)
        MoveSubjectById(db, header.integer(u"subjectid"), header.number(u"sfmoney"), id);
    if (plan.partner)
        db.execute(QStringLiteral("UPDATE customer SET yfmoney = yfmoney + ?, ysmoney = ysmoney + ? WHERE id = ?"),
                   {value, -value, header.integer(u"customerid")});
    db.execute(QStringLiteral("UPDATE maincheck SET runner = ?, ifcheck = 'true', increase = ? WHERE id = ?"),
               {QStringLiteral("超级用户"), value, id});
}

} // namespace kalvo::bench
