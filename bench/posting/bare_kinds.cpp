/*
 * Runs the audit of a document kind from a table of plans instead of a function per kind.
 * BareKindAudit looks up the plan, lets the store and lending helpers change the goods rows, then
 * goes through the lines, the named subjects, the header's account and the partner, and marks the
 * document last. The value computed by ValueInStore is carried into the later steps, so that step
 * has to come before them. Subject changes go through InsertJournal, which draws the row's id from
 * a counter row. The caller supplies the open transaction.
 */
#include "bench/posting/bare_kinds.h"

#include "bench/posting/bare_sqlite.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::bench {
namespace {

using Store = qint64 BareHeader::*;

// The statements of one side of the lending rows.
struct LendingSide {
    // Reads id, goodsid, quantity and value in that order, as BareReadByGoods expects, with the
    // customer as the first bound value.
    const char *read;
    // Binds the new quantity, the new value and the row id, in that order.
    const char *write;
};

const LendingSide kLentOut{"SELECT id, goodsid, jcnumber, jcmoney FROM goodsinout "
                           "WHERE customerid = ? AND goodsid IN (?, ?, ?, ?, ?)",
                           "UPDATE goodsinout SET jcnumber = ?, jcmoney = ? WHERE id = ?"};
const LendingSide kBorrowedIn{"SELECT id, goodsid, jjnumber, jjmoney FROM goodsinout "
                              "WHERE customerid = ? AND goodsid IN (?, ?, ?, ?, ?)",
                              "UPDATE goodsinout SET jjnumber = ?, jjmoney = ? WHERE id = ?"};

// What one kind's audit changes. An unset member means the step is skipped; the store members
// point to a field of BareHeader, so one plan serves documents of different stores.
struct BarePlan {
    Store valued = nullptr;               // the store whose rows value the goods: read, then written back
    Store moved = nullptr;                // a store whose rows the lines move by relative updates
    const LendingSide *lending = nullptr; // the lending side read and written back
    bool lineSubjects = false;            // each line moves its subject, with a journal row
    bool partner = false;
    bool account = false;       // the header's account moves, with a journal row
    bool goodsPrice = false;    // each line writes its goods' price
    QList<QByteArray> subjects; // named subjects, each with a journal row
};

const QHash<QString, BarePlan> &Plans()
{
    const QByteArray stock = QByteArrayLiteral("库存商品");
    const QByteArray payable = QByteArrayLiteral("应付款");
    const QByteArray receivable = QByteArrayLiteral("应收款");
    const QByteArray lentOut = QByteArrayLiteral("借出商品");
    const QByteArray borrowedIn = QByteArrayLiteral("借进商品");
    const Store chstoreid = &BareHeader::chstoreid;
    const Store jhstoreid = &BareHeader::jhstoreid;
    const BarePlan lines{.lineSubjects = true};
    const BarePlan linesAndPartner{.lineSubjects = true, .partner = true};
    const BarePlan settled{.lineSubjects = true, .partner = true, .account = true};
    // Takes the plan by value, so the shared base plans above stay unchanged when a kind adds its
    // own subjects.
    const auto with = [](BarePlan plan, const QList<QByteArray> &subjects) {
        plan.subjects = subjects;
        return plan;
    };
    // Built on the first call and kept, so the references handed out stay valid for the rest of
    // the run.
    static const QHash<QString, BarePlan> plans = {
        {u"进货退货单"_s,
         {.valued = chstoreid, .partner = true, .subjects = {payable, stock, QByteArrayLiteral("进货退货差价")}}},
        {u"销售退货单"_s,
         {.valued = jhstoreid,
          .partner = true,
          .account = true,
          .subjects = {stock, QByteArrayLiteral("销售收入"), QByteArrayLiteral("销售成本")}}},
        {u"同价调拨单"_s, {.valued = chstoreid, .moved = jhstoreid}},
        {u"变价调拨单"_s,
         {.valued = chstoreid,
          .moved = jhstoreid,
          .goodsPrice = true,
          .subjects = {stock, QByteArrayLiteral("变价调拨差价")}}},
        {u"报损单"_s, {.valued = chstoreid, .subjects = {stock, QByteArrayLiteral("商品报损")}}},
        {u"赠送单"_s, {.valued = chstoreid, .subjects = {stock, QByteArrayLiteral("商品赠出")}}},
        {u"获赠单"_s, {.valued = jhstoreid, .subjects = {stock, QByteArrayLiteral("商品获赠收入")}}},
        {u"报溢单"_s, {.valued = jhstoreid, .subjects = {stock, QByteArrayLiteral("商品报溢收入")}}},
        {u"商品调价单"_s, {.valued = jhstoreid, .subjects = {stock, QByteArrayLiteral("成本调价收入")}}},
        {u"拆装/生产单"_s,
         {.valued = chstoreid, .moved = jhstoreid, .subjects = {stock, QByteArrayLiteral("商品拆装/生产差价")}}},
        {u"借出单"_s, {.valued = chstoreid, .lending = &kLentOut, .subjects = {lentOut, stock}}},
        {u"借出还回单"_s, {.moved = jhstoreid, .lending = &kLentOut, .subjects = {lentOut, stock}}},
        {u"借转销售单"_s,
         {.lending = &kLentOut,
          .partner = true,
          .account = true,
          .subjects = {receivable, lentOut, QByteArrayLiteral("销售收入"), QByteArrayLiteral("销售成本")}}},
        {u"借进单"_s, {.valued = jhstoreid, .lending = &kBorrowedIn, .subjects = {borrowedIn, stock}}},
        {u"借进还出单"_s, {.moved = chstoreid, .lending = &kBorrowedIn, .subjects = {borrowedIn, stock}}},
        {u"借进转进货单"_s,
         {.lending = &kBorrowedIn,
          .partner = true,
          .account = true,
          .subjects = {payable, borrowedIn, QByteArrayLiteral("借转进货结算与成本差")}}},
        {u"现金费用单"_s, with(lines, {QByteArrayLiteral("现金")})},
        {u"一般费用单"_s, with(settled, {payable})},
        {u"其它收入单"_s, with(settled, {receivable})},
        {u"提现/存现/转帐单"_s, {.lineSubjects = true, .account = true}},
        {u"收款单"_s, with(linesAndPartner, {receivable})},
        {u"付款单"_s, with(linesAndPartner, {payable})},
        {u"固定资产购置单"_s, with(settled, {payable})},
        {u"固定资产变卖单"_s, with(settled, {receivable})},
        {u"固定资产折旧单"_s, with(lines, {QByteArrayLiteral("固定资产折旧")})},
        {u"待摊费用发生单"_s, with(lines, {QByteArrayLiteral("待摊费用")})},
        {u"待摊费用摊销单"_s, with(lines, {QByteArrayLiteral("待摊费用")})},
        {u"应收款减少单"_s, with(linesAndPartner, {receivable})},
        {u"应收款增加单"_s, with(linesAndPartner, {receivable})},
        {u"应付款增加单"_s, with(linesAndPartner, {payable})},
        {u"应付款减少单"_s, with(linesAndPartner, {payable})},
        {u"资金减少单"_s, {.lineSubjects = true, .account = true}},
        {u"资金增加单"_s, {.lineSubjects = true, .account = true}},
        {u"收入转期初单"_s, with(lines, {QByteArrayLiteral("期初资本")})},
        {u"费用转期初单"_s, with(lines, {QByteArrayLiteral("期初资本")})},
        {u"会计凭证"_s, lines},
    };
    return plans;
}

// These are named constants because NextJournalId steps its statement after the query call has
// returned, when a temporary text would already be gone.
const QByteArray kCounterKey = QByteArrayLiteral("标识");
const QByteArray kRunner = QByteArrayLiteral("超级用户");
const QByteArray kJournal = QByteArrayLiteral("subchange");

// The next id of a journal row, from its counter row.
qint64 NextJournalId(BareSqlite &db)
{
    // The counter is stored as text, hence the casts: "41" becomes "42", and RETURNING gives the
    // 42 back without a second read.
    BareRow row = db.query("UPDATE systemset SET f_value = CAST(CAST(f_value AS BIGINT) + 1 AS TEXT) "
                           "WHERE mkey = ? AND lower(name) = lower(?) RETURNING f_value",
                           {kCounterKey, kJournal});
    row.next();
    const qint64 id = row.integer(0);
    // SQLite has made the whole change before it hands out the first RETURNING row, so resetting
    // here loses nothing and leaves the statement free for the next journal row.
    row.finish();
    return id;
}

void InsertJournal(BareSqlite &db, qint64 subject, BareValue increase, BareValue decrease, qint64 document)
{
    // The argument list is evaluated before execute runs, so the counter has been stepped and its
    // statement reset by the time the row is inserted.
    db.execute("INSERT INTO subchange (id, subjectid, zjmoney, jsmoney, checkid) VALUES (?, ?, ?, ?, ?)",
               {NextJournalId(db), subject, increase, decrease, document});
}

// Values the lines' goods at the store's average cost, moves them out of the sending store or
// into the receiving one, and writes the rows back; answers the value.
double ValueInStore(BareSqlite &db, const BareHeader &header, Store store, const BareLines &lines)
{
    // One read covers all the lines: the IN list has five places, so a document may have at most
    // five lines. The rows are not refreshed inside the loop, so each line needs a goods of its
    // own.
    const BareGoodsRows rows = BareReadByGoods(db,
                                               "SELECT id, goodsid, kcnumber, kcmoney FROM storegoods "
                                               "WHERE storeid = ? AND goodsid IN (?, ?, ?, ?, ?)",
                                               header.*store, lines);
    // The direction comes from which header field the plan names, not from the store's id:
    // jhstoreid receives, the other sends.
    const double sign = store == &BareHeader::jhstoreid ? 1 : -1;
    double total = 0;
    for (const BareLine &line : lines) {
        const BareGoodsRow &row = BareRowOf(rows, line.goodsid);
        // The row's quantity must not be zero. With 8 on hand worth 40, a line of 2 is valued at
        // 10; a sending store keeps 6 worth 30, a receiving one gets 10 worth 50, and the average
        // stays 5.
        const double value = row.value / row.quantity * line.number;
        db.execute("UPDATE storegoods SET kcnumber = ?, kcmoney = ? WHERE id = ?",
                   {row.quantity + sign * line.number, row.value + sign * value, row.id});
        total += value;
    }
    return total;
}

// Adds each line's own number and je to the store named by the plan. The update is relative, so
// nothing has to be read first and repeated goods add up; goods without a row in that store change
// nothing.
void MoveInStore(BareSqlite &db, const BareHeader &header, Store store, const BareLines &lines)
{
    for (const BareLine &line : lines) {
        BareRow row = db.query("UPDATE storegoods SET kcnumber = kcnumber + ?, kcmoney = kcmoney + ? "
                               "WHERE storeid = ? AND goodsid = ? RETURNING kcnumber, kcmoney",
                               {line.number, line.je, header.*store, line.goodsid});
        while (row.next()) {
        }
    }
}

// Takes the lines off the partner's lending rows at their average cost. The value is not returned,
// so a plan with lending but no valued store goes on with a value of 0.
void MoveLending(BareSqlite &db, const BareHeader &header, const LendingSide &side, const BareLines &lines)
{
    const BareGoodsRows rows = BareReadByGoods(db, side.read, header.customerid, lines);
    for (const BareLine &line : lines) {
        const BareGoodsRow &row = BareRowOf(rows, line.goodsid);
        // A row of 10 worth 30 and a line of 4 give 12, leaving 6 worth 18; the row's quantity
        // must not be zero.
        const double value = line.number * (row.value / row.quantity);
        db.execute(side.write, {row.quantity - line.number, row.value - value, row.id});
    }
}

// The id is known from the line or the header, so the update needs no RETURNING. The change goes
// to zjmoney with its sign, and jsmoney stays NULL.
void MoveSubjectById(BareSqlite &db, qint64 subject, double change, qint64 document)
{
    db.execute("UPDATE subject SET ljmoney = ljmoney + ?, bymoney = bymoney + ? WHERE id = ?",
               {change, change, subject});
    InsertJournal(db, subject, change, nullptr, document);
}

} // namespace

BareGoodsRows BareReadByGoods(BareSqlite &db, const char *sql, qint64 owner, const BareLines &lines)
{
    // The owner takes the first place of the statement and the goods follow in line order. Eight
    // slots hold the owner and five lines without a heap allocation.
    QVarLengthArray<BareValue, 8> values{owner};
    for (const BareLine &line : lines)
        values.append(line.goodsid);
    BareGoodsRows rows;
    BareRow row = db.query(sql, values);
    // The rows are copied out until the statement is done, so the read is over before the caller
    // updates the same table. Their order need not match the lines, which is why BareRowOf
    // searches by goods.
    while (row.next())
        rows.append({row.integer(0), row.integer(1), row.number(2), row.number(3)});
    return rows;
}

// The goods must be among the rows, because the search result is dereferenced as it is. The
// reference is valid as long as the list is.
const BareGoodsRow &BareRowOf(const BareGoodsRows &rows, qint64 goodsId)
{
    return *std::find_if(rows.cbegin(), rows.cend(),
                         [goodsId](const BareGoodsRow &row) { return row.goodsid == goodsId; });
}

// The change and the journal amount are passed apart because their signs can differ: cash paid out
// of 60 comes as change -60, increase false and amount 60, which lowers the balance and writes 60
// to jsmoney with NULL in zjmoney.
void BareSubjectMovement(BareSqlite &db, const QByteArray &name, double change, bool increase, double amount,
                         qint64 document)
{
    BareRow row =
        db.query("UPDATE subject SET ljmoney = ljmoney + ?, bymoney = bymoney + ? WHERE name = ? RETURNING id",
                 {change, change, name});
    // The name must match a subject, since the id is read from this first row for the journal.
    row.next();
    const qint64 subject = row.integer(0);
    row.finish();
    InsertJournal(db, subject, increase ? BareValue(amount) : BareValue(), increase ? BareValue() : BareValue(amount),
                  document);
}

// For a 会计凭证 with five lines this comes to 16 statements: each line updates its subject, steps the
// counter and inserts a journal row, and the document is marked at the end.
void BareKindAudit(BareSqlite &db, const QString &kind, const BareHeader &header, const BareLines &lines, qint64 id)
{
    // The kind must have an entry in the table, because the lookup result is dereferenced
    // directly.
    const BarePlan &plan = *Plans().constFind(kind);
    // Stays 0 for plans without a valued store; their named subjects and partner are then still
    // written, with amounts of 0.
    double value = 0;
    if (plan.valued)
        value = ValueInStore(db, header, plan.valued, lines);
    if (plan.moved)
        MoveInStore(db, header, plan.moved, lines);
    if (plan.lending)
        MoveLending(db, header, *plan.lending, lines);
    // Plans that touch no stock or lending rows leave the quantity and amount columns of their
    // lines alone.
    const bool goodsLines = plan.valued || plan.moved || plan.lending;
    for (const BareLine &line : lines) {
        if (goodsLines)
            db.execute("UPDATE detailcheck SET cknumber = ?, ckmoney = ?, rknumber = ?, rkmoney = ? WHERE id = ?",
                       {line.number, line.je, line.number, line.je, line.id});
        if (plan.goodsPrice)
            db.execute("UPDATE goods SET dbprice = ? WHERE id = ?", {line.price, line.goodsid});
        if (plan.lineSubjects)
            MoveSubjectById(db, line.subjectid, line.je, id);
    }
    // Each named subject gets the same value as an increase, so a plan's list decides how many
    // journal rows follow, not how the amount is split.
    for (const QByteArray &subject : plan.subjects)
        BareSubjectMovement(db, subject, value, true, value, id);
    if (plan.account)
        MoveSubjectById(db, header.subjectid, header.sfmoney, id);
    if (plan.partner)
        db.execute("UPDATE customer SET yfmoney = yfmoney + ?, ysmoney = ysmoney + ? WHERE id = ?",
                   {value, -value, header.customerid});
    db.execute("UPDATE maincheck SET runner = ?, ifcheck = 'true', increase = ? WHERE id = ?", {kRunner, value, id});
}

} // namespace kalvo::bench
