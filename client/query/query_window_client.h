#pragma once
// What the code running inside a window of the query area (the query window
// and the detail window) asks of the client around it: the server and the
// window's datasets on it, the local databases, the login, the registered
// windows and the run-time dialogs.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class ClientDataSet;
class RemoteData;
struct LoginState;

class QueryWindowClient
{
public:
    virtual ~QueryWindowClient() = default;

    virtual RemoteData &server() = 0;
    // ClientDataSet1 (the result, on DataSetProvider1), 2 and, in the query window, 3.
    virtual ClientDataSet &dataSet(int number) = 0;
    virtual db::Connection &health() = 0;
    virtual db::Connection &scratch() = 0;
    virtual const LoginState &login() const = 0;
    // Opens a registered window ("TFqdetail", "TFwcheck", "TFdialog:设置库存上下限" …)
    // with its mode fields and gives back its result fields.
    virtual QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) = 0;
    // TFdialog in `mode` with its defaults; its Answers, empty when cancelled.
    virtual QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) = 0;
};

} // namespace kalvo::client
