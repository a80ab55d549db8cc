/*
 * Defines the detail window's print call, which returns without touching the window.
 */
#include "client/query/print/detail_print.h"

namespace kalvo::client {

void PrintDetail(DetailWindow &) {}

} // namespace kalvo::client
