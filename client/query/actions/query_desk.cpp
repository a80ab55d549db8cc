#include "client/query/actions/query_desk.h"

#include "client/query/query_context.h"
#include "client/query/query_window.h"
#include "client/shell/login_state.h"
#include "client/shell/rights.h"

namespace kalvo::client {

RemoteData &QueryDesk::data()
{
    return window_.context().server();
}

QHash<QString, QString> QueryDesk::OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields)
{
    return window_.context().OpenWindow(window, fields);
}

QStringList QueryDesk::ShowDialog(const QString &mode, const QStringList &defaults)
{
    return window_.context().ShowDialog(mode, defaults);
}

bool QueryDesk::HasRight(const QString &right)
{
    return client::HasRight(window_.context().server(), window_.context().login().OperatorName, right, true);
}

} // namespace kalvo::client
