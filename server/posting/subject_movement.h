#pragma once
// The posting step on an accounting subject: its balance (`ljmoney`) and its
// change in the open month (`bymoney`) move together, and an audit writes one
// journal row (`subchange`) per movement, in the column and with the amount
// the block names. A reversal moves the subject back and writes no journal
// row: the reversal removes the audit's rows. A subject that does not exist
// moves nothing and gets no journal row.

#include "server/posting/posting.h"

namespace kalvo::server::posting {

// The journal column of a movement and its amount.
struct Journal {
    enum class Column { Increase, Decrease }; // `zjmoney`, `jsmoney`
    Column column;
    double amount;
};

inline Journal Increase(double amount)
{
    return {Journal::Column::Increase, amount};
}
inline Journal Decrease(double amount)
{
    return {Journal::Column::Decrease, amount};
}
// A rise in `zjmoney`, anything else as a positive amount in `jsmoney`.
inline Journal BySign(double change)
{
    return change > 0 ? Increase(change) : Decrease(-change);
}
// `amount` in `zjmoney` for a rise (`sign` above 0), in `jsmoney` for a fall, whatever its own sign.
inline Journal Toward(double sign, double amount)
{
    return sign > 0 ? Increase(amount) : Decrease(amount);
}
// One of the journal rules above, as a block's data chooses it.
using JournalRule = Journal (*)(double amount);

// Moves the subject by `change` (by -`change` on a reversal).
void SubjectMovement(Posting &posting, Record *subject, double change, const Journal &journal);
// The same for the first subject of that name.
void SubjectMovement(Posting &posting, const QString &name, double change, const Journal &journal);

// The header's money account (`subjectid`): an audit refuses an empty one with `emptyAccount`;
// a reversal passes it over.
void AccountMovement(Posting &posting, double change, const Journal &journal, const QString &emptyAccount);

// When `change` is not 0: 库存商品 and `counterpart` both move by it, each with its journal row by
// the sign, as when stock is revalued against a difference subject.
void StockValueMovement(Posting &posting, const QString &counterpart, double change);

// Each line's subject (`subjectid`) by `sign` times its amount (`je`), the amount in the journal
// column of that sign; answers the lines' total.
double SubjectLineWalk(Posting &posting, double sign);

} // namespace kalvo::server::posting
