#include "client/query/actions/action_sections.h"

namespace kalvo::client {

void InstallDocumentActions(QueryOperations &) {}

} // namespace kalvo::client
