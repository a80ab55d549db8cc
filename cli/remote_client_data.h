#pragma once
// The client's side of a logged-in connection, as the query window's code reads it.

#include "client/core/remote_data.h"
#include "platform/remote/client.h"

namespace kalvo::cli {

class RemoteClientData : public client::RemoteData
{
public:
    explicit RemoteClientData(remote::Client &client) : client_(client) {}
    QString call(const QString &method, const QStringList &args) override { return client_.call(method, args); }
    db::RowSet open(int provider, const QString &sql) override { return client_.open(provider, sql); }
    qint64 execute(int provider, const QString &sql) override { return client_.execute(provider, sql); }
    remote::ApplyResult apply(int provider, const remote::ApplyRequest &request) override
    {
        return client_.apply(provider, request);
    }

private:
    remote::Client &client_;
};

} // namespace kalvo::cli
