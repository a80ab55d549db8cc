#pragma once
// The head-office and branch exchange windows: "TFfdtozb" and "TFdcalldata"
// export an archive, "TFgetfddata" and "TFdralldata" import one; each carries
// the dial-up panel over the service that `dialUp` makes.

#include "platform/dialup/dial_up_service.h"

namespace kalvo::client {

class WindowRegistry;

void RegisterExchangeWindows(WindowRegistry &windows, dialup::DialUpFactory dialUp);

} // namespace kalvo::client
