#pragma once
// The logging category of the posting engine ("kalvo.posting"): audits and
// reversals that failed, with the engine's own words.

#include <QLoggingCategory>

namespace kalvo::server::posting {

Q_DECLARE_LOGGING_CATEGORY(lcPosting)

} // namespace kalvo::server::posting
