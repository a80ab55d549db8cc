#pragma once
// The balance columns that posting keeps. A client's record never writes
// them: a current balance that has an opening column moves with that opening
// (a new record starts at its opening), the subject that carries the opening
// moves by the same change, and the opening capital is then recomputed so
// that the opening books balance.

#include "server/writers/record_primitives.h"

#include <QString>
#include <QStringList>

namespace kalvo::server {

// The columns of `table` that only posting and the opening moves write.
QStringList PostedColumns(const QString &table);

// How a record from the record editor is written: text as sent; numbers never
// empty in a new record, and kept when sent empty for a changed one (the editor
// sends an empty text for a number it holds empty); posted columns never.
FieldRules RecordEditorRules(const QString &table, bool isNew);

// Stores `after`, which held `before` when it was read (or is new): each current
// balance moves by the change of its opening, and the books with it.
void StoreWithOpenings(db::Connection &db, const Record &before, Record &after);

// `qcmoney` and `ljmoney` of the subject of that name move by `amount`; no such subject, no move.
void MoveSubject(db::Connection &db, const QString &name, double amount);

// "期初资本" takes the opening assets less the opening liabilities as its opening
// amount, and its balance moves by the change.
void OpeningCapitalBalance(db::Connection &db);

} // namespace kalvo::server
