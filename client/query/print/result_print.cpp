#include "client/query/print/result_print.h"

namespace kalvo::client {

void PrintResult(QueryWindow &) {}

} // namespace kalvo::client
