#pragma once
// The posting steps on a partner's lending balances (`goodsinout`, one row per
// partner and goods): the goods the shop lent out to the partner (`jcnumber`,
// `jcmoney`) and the goods it borrowed in from it (`jjnumber`, `jjmoney`).
// A document reads its partner's rows for its goods once; a line finds its
// row by its goods.

#include "server/posting/posting.h"

namespace kalvo::server::posting {

enum class LendingSide { LentOut, BorrowedIn };

// The rows of the header's partner for the document's goods, and the side a kind moves.
class LendingBook
{
public:
    LendingBook(Posting &posting, LendingSide side);

    Posting &posting() const { return posting_; }
    // The partner's row for the goods, or nullptr.
    Record *find(qint64 goodsId) const { return rows_.value(goodsId); }
    double number(const Record &row) const { return row.number(numberColumn_); }
    double money(const Record &row) const { return row.number(moneyColumn_); }
    void setMoney(Record &row, double money) const { row.set(moneyColumn_, money); }
    // The side of the row moves by `dn` units and `dm` value.
    void move(Record &row, double dn, double dm) const;
    // A new row of the partner for the goods, empty but for its side at 0.
    Record &create(qint64 goodsId);

private:
    Posting &posting_;
    QStringView numberColumn_;
    QStringView moneyColumn_;
    QHash<qint64, Record *> rows_;
};

// Refuses the line when its partner has no row for its goods, or the side holds no quantity or
// less than the line's `number`: "往来客商：【partner】。", CR, "商品全名：【goods】。", CR and
// `kindText`. Answers the row.
Record &LendingBalanceCheck(const LendingBook &book, const Record &line, const QString &kindText);

// The value of `quantity` units at the side's average value: quantity * (money / number).
double LendingValue(const LendingBook &book, const Record &row, double quantity);

// Moves the side of the line's row by `dn` and `dm`; a missing row is made when `create`, and
// passed over otherwise.
void LendingMovement(LendingBook &book, const Record &line, double dn, double dm, bool create);

// Settles `quantity` units worth `value` off the row's side; a side left without quantity hands
// its remaining value to `value`, which is answered.
double LendingSettlement(const LendingBook &book, Record &row, double quantity, double value);

} // namespace kalvo::server::posting
