#pragma once
// The books' invariants, each a query answering the rows that break it:
// stock against its opening and the documents' lines, lending rows against
// their opening and the lending documents' lines, subjects against their
// opening and the journal, partners against their opening and the
// documents' movements, each posting's debit side against its credit side,
// journal rows only of audited documents that stand. Quantities compare at
// their decimals (common/quantity.h), money to half a cent.

#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server::posting {

// One line per row that breaks an invariant of the books of `db`: the
// invariant's name and the row's values; empty when the books hold.
QStringList BooksViolations(db::Connection &db);

} // namespace kalvo::server::posting
