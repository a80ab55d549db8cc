#pragma once
// The retail-customer clean-up "零售客户清理": after two questions the server
// removes every retail customer whose receivable and payable are both zero,
// with the customer's case records. The window stays disabled under the
// hourglass while the server works; done, it says so and closes; a refusal
// or failure is shown and the window stays. Registered as "TFkhclear".

#include "client/shell/form_dialog.h"

class QFrame;

namespace kalvo::client {

class RemoteData;

inline const QString kCleanupDone = QStringLiteral("零售客户清理完成。");

// What the window shows for the server's reply: "true" is the end of the
// clean-up, "false" a failure, anything else a refusal to show as it comes.
QString CleanupReplyText(const QString &reply);

class TFkhclear : public FormDialog
{
    Q_OBJECT

public:
    explicit TFkhclear(RemoteData &server, QWidget *parent = nullptr);

    void FormShow() override;
    void SpeedButton1Click(); // clean up

private:
    RemoteData &server_;
    QFrame *panel_;
};

} // namespace kalvo::client
