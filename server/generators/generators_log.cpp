/*
 * Defines the one logging category that the generators' sources share.
 */
#include "server/generators/generators_log.h"

namespace kalvo::server {

Q_LOGGING_CATEGORY(lcGenerators, "kalvo.generators")

} // namespace kalvo::server
