#include "client/query/actions/action_sections.h"

namespace kalvo::client {

void InstallPartnerActions(QueryOperations &) {}

} // namespace kalvo::client
