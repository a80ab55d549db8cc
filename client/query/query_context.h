#pragma once
// What the code running inside a query window asks of the client around it:
// the server and the window's three datasets on it, the local databases, the
// login, the right check, the registered windows and the run-time dialogs,
// and the window's runs (query_engine.h), which work on its view
// (query_view.h). The window hands over its client's
// (window/client_query_context.h); the query window without a screen answers
// for itself.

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
class QueryEngine;
class RemoteData;
struct LoginState;

class QueryContext
{
public:
    virtual ~QueryContext() = default;

    virtual QueryEngine &engine() = 0;
    virtual RemoteData &server() = 0;
    // ClientDataSet1 (the result, on DataSetProvider1), 2 and 3.
    virtual ClientDataSet &dataSet(int number) = 0;
    virtual db::Connection &health() = 0;
    virtual db::Connection &scratch() = 0;
    virtual const LoginState &login() const = 0;
    virtual bool HasRight(const QString &right) = 0;
    // Opens a registered window ("TFqdetail", "TFdialog:设置库存上下限" …) with
    // its mode fields and gives back its result fields.
    virtual QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) = 0;
    // TFdialog in `mode` with its defaults; its Answers, empty when cancelled.
    virtual QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) = 0;
};

} // namespace kalvo::client
