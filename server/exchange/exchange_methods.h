#pragma once
// The exchange methods: the exports and imports between a head office and its
// branches, the import of an older version's tables, the table backup and
// the restore of a whole account set.

#include "server/session/iglasses.h"

namespace kalvo::server {

QList<IglassesMethod> ExchangeMethods();

} // namespace kalvo::server
