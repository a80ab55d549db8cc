#pragma once
// The baseline of the posting benchmark: the bare SQL statements that the
// audit of one of the benchmark's drafts must run, through SQLite's C API
// (bare_sqlite.h: each text prepared once), in one write transaction: the
// reads that decide (the header, the settings switches, the open month, the
// lines, the stock and lending rows that value the goods) and one statement
// per changed row, with relative updates where they save a read, and a
// counter step per new journal row. 进货单 and 零售单/批发单 are written out
// here, the other kinds by their plans (bare_kinds.h).

#include <QString>

namespace kalvo::bench {

class BareSqlite;

void BareAudit(BareSqlite &db, const QString &kind, qint64 id);

} // namespace kalvo::bench
