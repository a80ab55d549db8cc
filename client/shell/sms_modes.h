#pragma once
// The dialog modes of short messages: "短信群发" (recipients and text),
// "短信群发内容" (the text alone), "短信用户注册" (an SMS account, opened by no
// caller) and "短信用户密码修改" (a change of the account's password). They
// only collect and check; the callers send through the server.
//
// The text of a memo is answered without line breaks after its last line, so
// that a kept text does not grow by one each time it is sent again. The
// button "选择短信(&X)" picks a kept text through the chooser "TFchoose"
// (mode "短信选择"), and is disabled while that window is not registered.

#include "client/shell/dialog_modes.h"

#include <QHash>

namespace kalvo::client {

inline const QString kGroupSmsMode = QStringLiteral("短信群发");
inline const QString kSmsTextMode = QStringLiteral("短信群发内容");
inline const QString kSmsAccountMode = QStringLiteral("短信用户注册");
inline const QString kSmsPasswordMode = QStringLiteral("短信用户密码修改");

void AddSmsModes(QHash<QString, DialogModeFactory> &modes);

} // namespace kalvo::client
