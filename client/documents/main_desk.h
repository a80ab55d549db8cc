#pragma once
// The main window as the desk of the document actions.

#include "client/documents/document_desk.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"

namespace kalvo::client {

class MainDesk : public DocumentDesk
{
public:
    explicit MainDesk(TFmain &main) : main_(main) {}

    RemoteData &data() override { return main_.data(); }
    QHash<QString, QString> OpenWindow(const QString &window, const QList<QPair<QString, QString>> &fields) override
    {
        return main_.OpenWindow({window, fields});
    }
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override
    {
        return main_.ShowDialog(mode, defaults);
    }
    bool HasRight(const QString &right) override { return main_.HasRight(right, true); }

private:
    TFmain &main_;
};

} // namespace kalvo::client
