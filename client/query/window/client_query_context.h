#pragma once
// The client of a query window opened from the main window: the server and
// local databases, login, right check (a refusal never shown), windows and
// dialogs of its `ClientContext`, and the window's own three datasets and runs.

#include "client/query/query_context.h"
#include "client/core/client_dataset.h"

namespace kalvo::client {

class ClientContext;

class ClientQueryContext : public QueryContext
{
public:
    ClientQueryContext(ClientContext &client, QueryEngine &engine);

    QueryEngine &engine() override;
    RemoteData &server() override;
    ClientDataSet &dataSet(int number) override;
    db::Connection &health() override;
    db::Connection &scratch() override;
    const LoginState &login() const override;
    bool HasRight(const QString &right) override;
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override;
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override;

private:
    ClientContext &client_;
    QueryEngine &engine_;
    ClientDataSet dataSet1_;
    ClientDataSet dataSet2_;
    ClientDataSet dataSet3_;
};

} // namespace kalvo::client
