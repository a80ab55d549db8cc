/*
 * Passes each desk call on to one ClientContext and keeps no state of its own, so code written
 * against DocumentDesk can run on the main window.
 */
#pragma once
// The client context (the main window) as the desk of the document actions.

#include "client/documents/document_desk.h"
#include "client/shell/client_context.h"

namespace kalvo::client {

class MainDesk : public DocumentDesk
{
public:
    // The context is held by reference and must outlive the desk.
    explicit MainDesk(ClientContext &context) : context_(context) {}

    RemoteData &data() override { return context_.data(); }
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        return context_.OpenWindow({window, fields});
    }
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override
    {
        return context_.ShowDialog(mode, defaults);
    }
    // The second argument is fixed to true for each check made through the desk.
    bool HasRight(const QString &right) override { return context_.HasRight(right, true); }
    QString operatorName() override { return context_.login().OperatorName; }

private:
    ClientContext &context_;
};

} // namespace kalvo::client
