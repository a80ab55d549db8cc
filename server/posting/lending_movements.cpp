/*
 * Keeps one partner's lending balances in goodsinout, indexed by goods, with the side choosing the
 * column pair that is read and moved. For a settlement, LendingBalanceCheck finds the row,
 * LendingValue prices the quantity, and only then is the balance moved, because the price depends
 * on the balance before the move.
 */
#include "server/posting/lending_movements.h"

#include "platform/db/counters.h"
#include "server/posting/stock_movements.h"
#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {

LendingBook::LendingBook(Posting &posting, LendingSide side)
    : posting_(posting),
      numberColumn_(side == LendingSide::LentOut ? u"jcnumber" : u"jjnumber"),
      moneyColumn_(side == LendingSide::LentOut ? u"jcmoney" : u"jjmoney")
{
    const QString columns = u"id, customerid, goodsid, %1, %2"_s.arg(numberColumn_, moneyColumn_);
    const QList<Record *> rows =
        posting.rowsForGoods(u"goodsinout"_s, columns, u"customerid = ?"_s, {posting.header().integer(u"customerid")});
    for (Record *row : rows) {
        // With several rows for the same goods, the first one returned carries all movements.
        if (!rows_.contains(row->integer(u"goodsid")))
            rows_.insert(row->integer(u"goodsid"), row);
    }
}

void LendingBook::move(Record &row, double dn, double dm) const
{
    row.add(numberColumn_, dn);
    row.add(moneyColumn_, dm);
}

Record &LendingBook::create(qint64 goodsId)
{
    Record row = Record::New(posting_.db(), u"goodsinout"_s);
    row.set(u"id", db::NextTableId(posting_.db(), u"goodsinout"_s));
    row.set(u"customerid", posting_.header().integer(u"customerid"));
    row.set(u"goodsid", goodsId);
    row.set(numberColumn_, 0.0);
    row.set(moneyColumn_, 0.0);
    Record &added = posting_.append(std::move(row));
    // Indexed at once, so a later line with the same goods adds to this row instead of creating
    // another.
    rows_.insert(goodsId, &added);
    return added;
}

Record &LendingBalanceCheck(const LendingBook &book, const Record &line, const QString &kindText)
{
    const qint64 goodsId = line.integer(u"goodsid");
    Record *row = book.find(goodsId);
    // Refusing a zero balance also protects the division in LendingValue. A balance of 5 passes a
    // line of 5 but refuses one of 6.
    if (row && book.number(*row) != 0 && !(book.number(*row) < line.number(u"number")))
        return *row;
    const Record *partner = book.posting().partner();
    const QChar cr(13);
    Refuse(u"往来客商：【%1】。"_s.arg(partner ? partner->text(u"name") : QString()) + cr +
           u"商品全名：【%1】。"_s.arg(GoodsName(book.posting(), goodsId)) + cr + kindText);
}

double LendingValue(const LendingBook &book, const Record &row, double quantity)
{
    // A balance of 4 worth 10 gives 2 pieces a value of 5.
    return quantity * (book.money(row) / book.number(row));
}

void LendingMovement(LendingBook &book, const Record &line, double dn, double dm, bool create)
{
    const qint64 goodsId = line.integer(u"goodsid");
    Record *row = book.find(goodsId);
    // Without create, a missing row is skipped silently and the caller gets no sign of it.
    if (!row && create)
        row = &book.create(goodsId);
    if (row)
        book.move(*row, dn, dm);
}

double LendingSettlement(const LendingBook &book, Record &row, double quantity, double value)
{
    book.move(row, -quantity, -value);
    // Emptying the row sweeps its leftover money into the result: 3 pieces worth 10, settled at
    // 9.99, return 10 and leave zero. Callers must therefore book the returned value.
    if (book.number(row) == 0) {
        value += book.money(row);
        book.setMoney(row, 0.0);
    }
    return value;
}

} // namespace kalvo::server::posting
