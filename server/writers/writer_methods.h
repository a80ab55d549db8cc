#pragma once
// The Iglasses methods that store master data, documents, opening balances,
// configuration rows, operators and rights, and the receivable documents'
// terms.

#include "server/session/iglasses.h"

namespace kalvo::server {

QList<IglassesMethod> WriterMethods();

} // namespace kalvo::server
