#pragma once
// The baseline's statements for the kinds beyond 进货单 and 零售单/批发单: each
// kind's plan names what its audit must change (stock rows valued at their
// cost or moved by their lines, lending rows, line columns, goods prices,
// line subjects, named subjects, the header's account, the partner), and one
// function runs the bare statements of a plan.

#include "platform/db/row_set.h"

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::bench {

// A subject by name, and its journal row with the next id.
void BareSubjectMovement(db::Connection &db, const QString &name, double change, bool increase, double amount,
                         qint64 document);

// The changes of the audit of document `id` of `kind`, whose header and lines were read.
void BareKindAudit(db::Connection &db, const QString &kind, const db::Row &header, const db::RowSet &lines, qint64 id);

} // namespace kalvo::bench
