#include "client/query/query_operations.h"

namespace kalvo::client {

void QueryOperations::install(const QString &name, QueryOperation operation)
{
    operations_.insert(name, std::move(operation));
}

const QueryOperation *QueryOperations::find(const QString &name) const
{
    const auto it = operations_.constFind(name);
    return it == operations_.cend() ? nullptr : &*it;
}

} // namespace kalvo::client
