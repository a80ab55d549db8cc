#pragma once
// What the code running inside a query window asks of the client around it:
// what every window of the query area asks (query_window_client.h), the
// right check, and the window's runs (query_engine.h), which work on its
// view (query_view.h). The window hands over its client's
// (window/client_query_context.h); the query window without a screen answers
// for itself.

#include "client/query/query_window_client.h"

namespace kalvo::client {

class QueryEngine;

class QueryContext : public QueryWindowClient
{
public:
    virtual QueryEngine &engine() = 0;
    virtual bool HasRight(const QString &right) = 0;
};

} // namespace kalvo::client
