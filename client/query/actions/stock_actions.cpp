#include "client/query/actions/action_sections.h"

namespace kalvo::client {

void InstallStockActions(QueryOperations &) {}

} // namespace kalvo::client
