#pragma once
// Every window of the client, registered with the main window's registry:
// the program and the tests of all its windows register the same set.

#include "client/shell/window_registry.h"
#include "platform/dialup/dial_up_service.h"

namespace kalvo::client {

class QueryOperations;

// `operations` must outlive the registry.
void RegisterClientWindows(WindowRegistry &windows, QueryOperations &operations, dialup::DialUpFactory dialUp);

} // namespace kalvo::client
