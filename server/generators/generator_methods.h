#pragma once
// The Iglasses methods that make documents from queries, orders and templates,
// and the period closings.

#include "server/session/iglasses.h"

namespace kalvo::server {

QList<IglassesMethod> GeneratorMethods();

} // namespace kalvo::server
