#pragma once
// The query window's operations installed as recorders: each run appends its
// name, its argument when there is one, and "@" with the window's current
// row: "ShowLedgerDetail @1", "RunSpecialReport 按类查询 @1".

#include "client/query/query_operations.h"

#include <QStringList>

namespace kalvo::test {

// Every operation the window calls by name but `missing`; entries of
// "needing" get the need "TFunregistered".
client::QueryOperations RecordingOperations(QStringList &log, const QStringList &missing = {},
                                            const QStringList &needing = {});

// Registered: everything but "TFunregistered".
bool RegisteredForTest(const QString &need);

} // namespace kalvo::test
