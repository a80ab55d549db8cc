#pragma once
// Stock and lending rows that an older version summed in binary hold a
// remainder (0.7 + 0.1 kept as 0.7999999999999999, 1.1 + 2.2 − 3.3 as
// 4.4e-16 units): such a row showed 0 and was not 0, so sales of it were
// refused as negative stock and its average cost came out wrong. Opening a
// set holds those rows to the quantity's decimals (common/quantity.h), as
// every write does now; rows already there are only read.

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// Rounds the quantities of the set's stock and lending rows that are not at
// the quantity's decimals; a row whose quantity rounds to nothing gives up
// the value of less than half a cent left with it, as the issue that emptied
// it would have. Answers how many rows it mended.
int MendQuantities(db::Connection &db);

} // namespace kalvo::server
