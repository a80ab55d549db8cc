/*
 * Passes each request of a query window on to the `ClientContext` it was built with, and adds the
 * query engine and three datasets that belong to this object. Both constructor arguments are kept
 * as references, so they must outlive it.
 */
#include "client/query/window/client_query_context.h"

#include "client/shell/client_context.h"

namespace kalvo::client {

ClientQueryContext::ClientQueryContext(ClientContext &client, QueryEngine &engine)
    : client_(client),
      engine_(engine),
      dataSet1_(client.data(), DataSetProvider1),
      dataSet2_(client.data(), DataSetProvider2),
      dataSet3_(client.data(), DataSetProvider3)
{}

QueryEngine &ClientQueryContext::engine()
{
    return engine_;
}

RemoteData &ClientQueryContext::server()
{
    return client_.data();
}

ClientDataSet &ClientQueryContext::dataSet(int number)
{
    // Only 2 and 3 are told apart; 1 and any other number, such as 0 or 7, give the first dataset.
    return number == 2 ? dataSet2_ : number == 3 ? dataSet3_ : dataSet1_;
}

db::Connection &ClientQueryContext::health()
{
    // Both query tabs read their condition and item definitions through this connection.
    return client_.settingsDatabase();
}

db::Connection &ClientQueryContext::scratch()
{
    return client_.scratchDatabase();
}

const LoginState &ClientQueryContext::login() const
{
    return client_.login();
}

bool ClientQueryContext::HasRight(const QString &right)
{
    return client_.HasRight(right, false);
}

QHash<QString, QString> ClientQueryContext::OpenWindow(const QString &window,
                                                       const QList<QPair<QString, QString>> &fields)
{
    return client_.OpenWindow({window, fields});
}

QStringList ClientQueryContext::ShowDialog(const QString &mode, const QStringList &defaults)
{
    return client_.ShowDialog(mode, defaults);
}

} // namespace kalvo::client
