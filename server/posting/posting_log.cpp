/*
 * Defines once the logging category that all users of lcPosting share.
 */
#include "server/posting/posting_log.h"

namespace kalvo::server::posting {

Q_LOGGING_CATEGORY(lcPosting, "kalvo.posting")

} // namespace kalvo::server::posting
