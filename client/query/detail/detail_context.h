#pragma once
// What the handlers of the detail window's buttons and its print ask of the
// client around it: the server and the window's two datasets on it, the
// local databases, the login, and the registered windows and run-time
// dialogs. The window answers for its `ClientContext`; tests without widgets.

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

class DetailContext
{
public:
    virtual ~DetailContext() = default;

    virtual RemoteData &server() = 0;
    // ClientDataSet1 (the result, on DataSetProvider1) and 2 (look-ups and updates).
    virtual ClientDataSet &dataSet(int number) = 0;
    virtual db::Connection &health() = 0;
    virtual db::Connection &scratch() = 0;
    virtual const LoginState &login() const = 0;

    // A registered window ("TFwcheck", "TFwbaseinfo", "TFset") with its fields; its result fields.
    virtual QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) = 0;
    // TFdialog in `mode` with its defaults; its Answers, empty when cancelled.
    virtual QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) = 0;
};

} // namespace kalvo::client
