#pragma once
// The logging category of the document generators ("kalvo.generators"):
// refused statements and generator runs that failed.

#include <QLoggingCategory>

namespace kalvo::server {

Q_DECLARE_LOGGING_CATEGORY(lcGenerators)

} // namespace kalvo::server
