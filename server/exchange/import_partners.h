#pragma once
// The partners and customer case records of a package. Partners are matched
// by `number`, case records by `number` and `jcrq`, both without regard to
// case; what is new gets a new id.

#include <QString>

namespace kalvo::db {
class Connection;
class RowSet;
} // namespace kalvo::db

namespace kalvo::server {

enum class PartnerBalances {
    FromHeadOffice, // the head office's openings, moved into the books
    Cleared,        // a branch's partners arrive without balances
};

void ImportPartners(db::Connection &db, const db::RowSet &incoming, PartnerBalances balances);

// Appends the case records whose pair is new and whose partner number is
// known locally, under that partner.
void ImportCaseRecords(db::Connection &db, const db::RowSet &incoming);

} // namespace kalvo::server
