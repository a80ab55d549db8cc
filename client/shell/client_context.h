#pragma once
// What a window or a command asks of the client around it: the remote data,
// the two local databases and the data folder, the client's settings, the login
// state, the right check, the registered windows and the opener, the run-time
// dialogs, whether the server's data folder is shared, and the short
// messages. The main window is the one implementation; a window handed this
// instead of the main window reaches nothing else of it.

#include "client/shell/client_settings.h"
#include "client/core/login_state.h"
#include "client/core/remote_data.h"
#include "client/shell/window_registry.h"

class QWidget;

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

struct DialogContext;

class ClientContext
{
public:
    // The application server.
    virtual RemoteData &data() = 0;
    // "health": the layout tables and the client's own settings rows.
    virtual db::Connection &settingsDatabase() = 0;
    // The local working copies and the scratch tables of reports.
    virtual db::Connection &scratchDatabase() = 0;
    virtual QString dataFolder() const = 0;
    virtual ClientSettings &settings() = 0;
    virtual const LoginState &login() const = 0;
    // Moves the business date; the server's session and the status bar follow.
    virtual void ChangeWorkDate(const QString &workDate) = 0;
    virtual const WindowRegistry &windows() const = 0;
    // The widget the windows it opens are parented to.
    virtual QWidget *windowParent() = 0;

    // Whether the operator holds `rightName`; a refusal is shown when asked to.
    virtual bool HasRight(const QString &rightName, bool showRefusal) = 0;
    // Whether the client shares its server's data folder (the backups and the
    // exchange work on files there); a network client does not and is told
    // "此版本不能进行此项操作。".
    virtual bool SharesServerFolder() = 0;
    // Opens a registered window modally; answers the fields it gives back.
    virtual WindowResult OpenWindow(const WindowCall &call) = 0;
    // What a TFdialog opened by a window needs.
    virtual DialogContext dialogContext() = 0;
    // Shows TFdialog in `mode`; answers its Answers (empty: cancelled).
    virtual QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) = 0;
    // Sends a short message through the server ("sendsms"); answers its reply:
    // a refusal (reply::IsSmsRefusal) or the gateway's reply, ":ok" in it when sent.
    virtual QString SendSms(const QString &numbers, const QString &text) = 0;

protected:
    ~ClientContext() = default;
};

} // namespace kalvo::client
