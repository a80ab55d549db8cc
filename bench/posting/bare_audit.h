#pragma once
// The baseline of the posting benchmark: the bare SQL statements that the
// audit of one of the benchmark's drafts (进货单 or 零售单) must run, prepared,
// in one write transaction: the reads that decide (the header, the settings
// switches, the open month, the lines, the stock rows a sale values its
// goods by) and one statement per changed row, with relative updates where
// they save a read, and a counter step per new journal row.

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::bench {

void BareAudit(db::Connection &db, const QString &kind, qint64 id);

} // namespace kalvo::bench
