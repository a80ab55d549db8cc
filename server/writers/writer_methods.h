#pragma once
// The Iglasses methods that store master data, documents, opening balances,
// configuration rows, operators and rights.

#include "server/session/iglasses.h"

namespace kalvo::server {

QList<IglassesMethod> WriterMethods();

} // namespace kalvo::server
