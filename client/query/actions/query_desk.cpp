/*
 * Answers each request of the shared document steps by forwarding it to the query context, so
 * nothing is cached here and server, windows and login are the context's own.
 */
#include "client/query/actions/query_desk.h"

#include "client/query/query_context.h"
#include "client/core/login_state.h"
#include "client/core/rights.h"

namespace kalvo::client {

RemoteData &QueryDesk::data()
{
    return context_.server();
}

QHash<QString, QString> QueryDesk::OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields)
{
    return context_.OpenWindow(window, fields);
}

QStringList QueryDesk::ShowDialog(const QString &mode, const QStringList &defaults)
{
    return context_.ShowDialog(mode, defaults);
}

bool QueryDesk::HasRight(const QString &right)
{
    // The qualifier reaches the free function, which the one-argument member of the same name
    // would otherwise hide.
    return client::HasRight(context_.server(), operatorName(), right, true);
}

QString QueryDesk::operatorName()
{
    return context_.login().OperatorName;
}

} // namespace kalvo::client
