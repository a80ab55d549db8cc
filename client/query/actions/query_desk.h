#pragma once
// The query window's client as the desk of the shared document steps: its server,
// its windows and dialogs, and the operator and his rights with the refusal shown.

#include "client/documents/document_desk.h"

namespace kalvo::client {

class QueryContext;

class QueryDesk : public DocumentDesk
{
public:
    explicit QueryDesk(QueryContext &context) : context_(context) {}

    RemoteData &data() override;
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override;
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override;
    bool HasRight(const QString &right) override;
    QString operatorName() override;

private:
    QueryContext &context_;
};

} // namespace kalvo::client
