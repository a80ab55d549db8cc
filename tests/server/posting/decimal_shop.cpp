/*
 * Draws random stock documents, writes them unaudited into the database and has the caller's
 * function audit them. Each kind builds a header and lines and passes them to postOne, which
 * stores, posts and notes any refusal. Issued quantities are read from the current stock, so a
 * document must be posted before the next is drawn. Audited documents that took goods out wait in
 * a shared list, from which reverseOne picks. One seeded generator makes all the choices.
 */
#include "tests/server/posting/decimal_shop.h"

#include "platform/db/connection.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::test {
namespace {

// Adds up the je column with its sign, so the lines of a return give a negative total.
double Total(const QList<Values> &lines)
{
    double total = 0;
    for (const Values &line : lines)
        for (const auto &[column, value] : line)
            if (column == u"je")
                total += value.toDouble();
    return total;
}

// The amount follows the sign of the quantity: -2 at 0.5 gives -1. A price of 0 gives an amount of
// 0, as transfers and surpluses use it.
Values Line(qint64 goods, double quantity, double price)
{
    return {{"goodsid", goods}, {"number", quantity}, {"price", price}, {"je", quantity * price}};
}

} // namespace

// The connection is kept by reference and must outlive the shop.
DecimalShop::DecimalShop(db::Connection &db, PostCall post, unsigned seed)
    : db_(db), post_(std::move(post)), random_(seed)
{
    // Exactly two stores: transfer relies on this to find the other one.
    stores_ = {InsertRow(db_, u"store"_s, {{"name", u"一号店"_s}}), InsertRow(db_, u"store"_s, {{"name", u"二号店"_s}})};
    for (int i = 1; i <= 6; ++i) {
        const qint64 id = InsertRow(
            db_, u"goods"_s, {{"name", u"商品%1"_s.arg(i, 2, 10, QChar(u'0'))}, {"class", u"/其它"_s}, {"jhprice", 10}});
        goods_ << id;
        // A row for every pair of store and goods, since stockOf reads the first row of its result
        // without checking that there is one.
        for (const qint64 store : stores_)
            InsertRow(db_, u"storegoods"_s,
                      {{"storeid", store}, {"goodsid", id}, {"kcnumber", 0}, {"kcmoney", 0}, {"qckcnumber", 0},
                       {"qckcmoney", 0}});
    }
    const Values balances = {{"yfmoney", 0},   {"qcyfmoney", 0}, {"ysmoney", 0}, {"qcysmoney", 0},
                             {"ysuplimit", 0}, {"xfmoney", 0},   {"jf", 0},      {"gmcs", 0}};
    supplier_ = InsertRow(db_, u"customer"_s, Values{{"name", u"十进供货商"_s}, {"class", u"/供货商"_s}} + balances);
    retailCustomer_ = InsertRow(db_, u"customer"_s, Values{{"name", u"李四"_s}, {"class", u"/零售客户"_s}} + balances);
    wholesaleCustomer_ =
        InsertRow(db_, u"customer"_s, Values{{"name", u"十进批发"_s}, {"class", u"/批发客户"_s}} + balances);
    // The cash account must already be in the set; of several with this name the lowest id is
    // taken.
    cash_ = db_.query(u"SELECT id FROM subject WHERE name = '现金' ORDER BY id"_s).first().integer(0);
}

QStringList DecimalShop::run(int count)
{
    for (int i = 0; i < count; ++i) {
        // Out of ten turns, on average three are purchases and one tries a reversal. A turn posts
        // nothing when the store drawn has nothing to issue or no document is left to reverse, so
        // `count` is an upper limit.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            purchase();
            break;
        case 3:
            issue(u"零售单"_s);
            break;
        case 4:
            issue(u"批发单"_s);
            break;
        case 5:
            issue(u"报损单"_s);
            break;
        case 6:
            issue(u"进货退货单"_s);
            break;
        case 7:
            transfer();
            break;
        case 8:
            pick(2) ? salesReturn() : surplus();
            break;
        default:
            reverseOne();
        }
    }
    return refusals_;
}

// With 2 decimals the draw runs from 1 to 2000 and is divided by 100, giving 0.01 to 20; a draw of
// 70 gives 0.7. Zero cannot occur.
double DecimalShop::quantity()
{
    const int decimals = 2 + int(pick(3));
    const double scale = std::pow(10.0, decimals);
    return double(1 + pick(qsizetype(20 * scale))) / scale; // the double nearest to the decimal
}

double DecimalShop::part(double available)
{
    // Written as a negation so that NaN ends here too, along with empty and negative stock.
    if (!(available > 0))
        return 0;
    if (pick(3) == 0)
        return std::round(available * 1e4) / 1e4; // all of it, as the stock shows it and a clerk types it
    const double scale = std::pow(10.0, 2 + int(pick(3)));
    // Takes one to nine tenths and rounds down, so as not to exceed the stock: half of 0.8 at 2
    // decimals is 0.4. Three tenths of 0.03 come to 0.009 and round down to 0, and the caller then
    // drops the line.
    return std::floor(available * scale * double(1 + pick(9)) / 10) / scale;
}

// From 1.00 to 49.99 in whole hundredths.
double DecimalShop::price()
{
    return double(100 + pick(4900)) / 100;
}

double DecimalShop::stockOf(qint64 store, qint64 goods)
{
    return db_.query(u"SELECT kcnumber FROM storegoods WHERE storeid = ? AND goodsid = ?"_s, {store, goods})
        .first()
        .number(0);
}

QList<DecimalShop::Issue> DecimalShop::issues(qint64 store)
{
    QList<Issue> lines;
    QList<qint64> named;
    for (qsizetype i = 0, count = 1 + pick(3); i < count; ++i) {
        const qint64 id = goods();
        // Each part is measured against the full stock, so the same goods twice could ask for too
        // much: all of 0.8 on two lines would be 1.6.
        if (named.contains(id))
            continue;
        named << id;
        if (const double quantity = part(stockOf(store, id)); quantity > 0)
            lines.append({store, id, quantity});
    }
    return lines;
}

qint64 DecimalShop::write(const Values &header, const QList<Values> &lines)
{
    // The header goes in first because the lines need its id.
    const qint64 id = InsertRow(
        db_, u"maincheck"_s, Values{{"rq", kBusinessDate}, {"ifcheck", u"false"_s}, {"ifrollback", u"false"_s}} + header);
    for (const Values &line : lines)
        InsertRow(db_, u"detailcheck"_s, Values{{"checkid", id}} + line);
    return id;
}

void DecimalShop::postOne(const QString &kind, const Values &header, const QList<Values> &lines)
{
    // Without lines no header is written either, so an empty store leaves no empty document
    // behind.
    if (lines.isEmpty())
        return;
    const qint64 id = write(Values{{"djtype", kind}} + header, lines);
    const QString reply = post_(kind, id, kAudit);
    if (reply != u"true")
        refusals_ << kind + kAudit + u": "_s + reply;
    else if (kind != u"进货单" && kind != u"同价调拨单" && kind != u"销售退货单" && kind != u"报溢单")
        reversible_.append({kind, id});
}

void DecimalShop::reverseOne()
{
    if (reversible_.isEmpty())
        return;
    // Taken off the list before posting, so a document is reversed at most once, even if the
    // reversal is refused.
    const auto [kind, id] = reversible_.takeAt(pick(reversible_.size()));
    if (const QString reply = post_(kind, id, kReverse); reply != u"true")
        refusals_ << kind + kReverse + u": "_s + reply;
}

void DecimalShop::purchase()
{
    QList<Values> lines;
    // The index is at most 2 + 1, so purchases use only the first four goods, and neighbouring
    // lines may name the same one. The other two get stock through sales returns and surpluses.
    for (qsizetype i = 0, count = 1 + pick(3); i < count; ++i)
        lines << Line(goods_[(i + pick(2)) % goods_.size()], quantity(), price());
    const double total = Total(lines);
    postOne(u"进货单"_s,
            {{"jhstoreid", store()},
             {"customerid", supplier_},
             {"subjectid", cash_},
             {"cjmoney", total},
             {"sfmoney", pick(2) ? total : 0.0}},
            lines);
}

// Goods leave a store: sales, losses and returns to the supplier (lines negative, at a low price,
// so that the value a return leaves behind stays positive).
void DecimalShop::issue(const QString &kind)
{
    const qint64 from = store();
    const bool purchaseReturn = kind == u"进货退货单";
    QList<Values> lines;
    for (const Issue &issue : issues(from))
        lines << (purchaseReturn ? Line(issue.goods, -issue.quantity, 0.5) : Line(issue.goods, issue.quantity, price()));
    Values header = {{"chstoreid", from}};
    // A loss has no partner and no payment, only the store the goods leave.
    if (kind != u"报损单") {
        // The lines of a purchase return are negative, but the header takes the positive amount.
        const double total = std::abs(Total(lines));
        const qint64 partner = kind == u"批发单" ? wholesaleCustomer_ : kind == u"零售单" ? retailCustomer_ : supplier_;
        header += Values{{"customerid", partner}, {"subjectid", cash_}, {"cjmoney", total}, {"sfmoney", total}};
    }
    postOne(kind, header, lines);
}

void DecimalShop::salesReturn()
{
    const double returned = quantity(), at = price();
    const double total = returned * at;
    // The line carries the negative quantity and the header the positive total: 2 returned at 5
    // gives a line of -10 and a total of 10.
    postOne(u"销售退货单"_s,
            {{"jhstoreid", store()},
             {"customerid", wholesaleCustomer_},
             {"subjectid", cash_},
             {"cjmoney", total},
             {"sfmoney", pick(2) ? total : 0.0}},
            {Line(goods(), -returned, at)});
}

void DecimalShop::surplus()
{
    // The goods need not have been bought before, and the line has no price, so the value is left
    // to the server.
    postOne(u"报溢单"_s, {{"jhstoreid", store()}}, {Line(goods(), quantity(), 0)});
}

void DecimalShop::transfer()
{
    const qint64 from = stores_[pick(2)];
    // Always the store that was not drawn, so a transfer never has the same store on both sides.
    const qint64 to = from == stores_[0] ? stores_[1] : stores_[0];
    QList<Values> lines;
    for (const Issue &issue : issues(from))
        lines << Line(issue.goods, issue.quantity, 0);
    postOne(u"同价调拨单"_s, {{"chstoreid", from}, {"jhstoreid", to}}, lines);
}

} // namespace kalvo::test
