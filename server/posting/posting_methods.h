#pragma once
// The Iglasses method of the audit and reversal engine: shcheck.

#include "server/session/iglasses.h"

namespace kalvo::server {

QList<IglassesMethod> PostingMethods();

} // namespace kalvo::server
