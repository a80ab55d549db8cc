#pragma once
// What the handlers of the detail window's buttons and its print ask of the
// client around it: what every window of the query area asks
// (query_window_client.h), with its two datasets. The window answers for its
// `ClientContext`; tests without widgets.

#include "client/query/query_window_client.h"

namespace kalvo::client {

class DetailContext : public QueryWindowClient
{};

} // namespace kalvo::client
