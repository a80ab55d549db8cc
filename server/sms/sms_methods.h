#pragma once
// Short messages go out from the server, so that the gateway password stays
// on it: `sendsms` sends a text with the account set's SMS account, and
// `smspassword` changes that account's password at the gateway and stores
// the new one sealed. Both need "短信管理权限".

#include "platform/sms/sms_gateway.h"
#include "server/session/iglasses.h"

namespace kalvo::server {

// `numbers`, `text`. "请先注册用户。" without a stored user name or password,
// "短信密码无法读取，请重新修改密码。" when the stored password does not open;
// else the gateway's reply. A long text goes in parts (split_sms_text.h); the
// first reply without ":ok" ends the sending and is the answer, else the
// last part's reply.
QString Sendsms(Tglasses &session, const QStringList &args);

// `user`, `current`, `new`: the typed user name and passwords, handed to the
// gateway as typed (the stored password is never read). "请先注册用户。"
// without a stored user name; else the message of the gateway's result, and
// on "修改成功！" the user name and the sealed new password stored together.
QString Smspassword(Tglasses &session, const QStringList &args);

// The message of a password change's result code.
QString PasswordChangeMessage(int code, const sms::SmsGateway &gateway);

QList<IglassesMethod> SmsMethods();

} // namespace kalvo::server
