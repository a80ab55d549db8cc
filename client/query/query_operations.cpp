/*
 * Maps names to operations and hands out pointers into its own hash, null standing for an
 * operation that cannot run.
 */
#include "client/query/query_operations.h"

#include <algorithm>

namespace kalvo::client {

void QueryOperations::install(const QString &name, QueryOperation operation)
{
    // Installing a name again replaces its operation, and any install may invalidate pointers
    // handed out earlier.
    operations_.insert(name, std::move(operation));
}

const QueryOperation *QueryOperations::find(const QString &name) const
{
    const auto it = operations_.constFind(name);
    return it == operations_.cend() ? nullptr : &*it;
}

const QueryOperation *QueryOperations::runnable(const QString &name, const NeedCheck &isThere) const
{
    const QueryOperation *operation = find(name);
    // An operation without needs passes, as all_of is true for an empty range.
    if (!operation || !std::all_of(operation->needs.cbegin(), operation->needs.cend(), isThere))
        return nullptr;
    return operation;
}

} // namespace kalvo::client
