#pragma once
// What the client's windows ask of the application server: the calls of
// Iglasses by name (one text in, one text out) and the three dataset
// providers (open a SELECT, execute a write, apply edited rows). Failures
// raise remote::RemoteError.

#include "platform/db/row_set.h"
#include "platform/remote/messages.h"

#include <QStringList>

namespace kalvo::client {

// The providers of the server, as the client's datasets name them.
enum Provider { DataSetProvider1 = 1, DataSetProvider2 = 2, DataSetProvider3 = 3 };

class RemoteData
{
public:
    virtual ~RemoteData() = default;
    virtual QString call(const QString &method, const QStringList &args = {}) = 0;
    virtual db::RowSet open(int provider, const QString &sql) = 0;
    virtual qint64 execute(int provider, const QString &sql) = 0;
    virtual remote::ApplyResult apply(int provider, const remote::ApplyRequest &request) = 0;
};

} // namespace kalvo::client
