#pragma once
// The log category of the client program.

#include <QLoggingCategory>

namespace kalvo::client {

Q_DECLARE_LOGGING_CATEGORY(lcClient)

} // namespace kalvo::client
