/*
 * Defines the logging category that the transport's messages go through.
 */
#include "platform/remote/remote_log.h"

namespace kalvo::remote {

Q_LOGGING_CATEGORY(lcRemote, "kalvo.remote")

} // namespace kalvo::remote
