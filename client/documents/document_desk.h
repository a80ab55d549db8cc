#pragma once
// What the actions on stored documents need of the window they run from:
// the server, the windows and dialogs it opens, and the operator and his rights.
// The main window offers it to the document lists, the query window to its
// document actions.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kalvo::client {

class RemoteData;

class DocumentDesk
{
public:
    virtual ~DocumentDesk() = default;

    virtual RemoteData &data() = 0;
    // A registered window ("TFchoose", "TFwcheck") with its mode fields; its result fields.
    virtual QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) = 0;
    // TFdialog in `mode`; its Answers, empty when cancelled.
    virtual QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) = 0;
    // Whether the operator holds the right; false after the refusal box.
    virtual bool HasRight(const QString &right) = 0;
    // The logged-in operator's name.
    virtual QString operatorName() = 0;
};

} // namespace kalvo::client
