#pragma once
// Installs the query window's data-changing actions in its operations, each
// with the windows and dialog modes it opens, so that their buttons stay
// disabled until those are registered.

namespace kalvo::client {

class QueryOperations;

void InstallQueryActions(QueryOperations &operations);

} // namespace kalvo::client
