#pragma once
// Every Iglasses method the server serves.

#include "server/session/iglasses.h"

namespace kalvo::server {

const IglassesTable &IglassesMethods();

} // namespace kalvo::server
