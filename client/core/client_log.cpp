/*
 * Defines the logging category lcClient under the name "kalvo.client".
 */
#include "client/core/client_log.h"

namespace kalvo::client {

Q_LOGGING_CATEGORY(lcClient, "kalvo.client")

} // namespace kalvo::client
