#pragma once
// The commands of the SMS menu "短信管理" (hidden: reached only when it is
// shown). Both need "短信管理权限", which the command checks first; the
// server checks it again, and its refusals are shown as they come.

namespace kalvo::client {

class ClientContext;

// "密码修改": the account's user name, then the old and new password, handed
// to the server, which changes it at the gateway; its message is shown.
void ChangeSmsPassword(ClientContext &context);
// "短信群发": recipients and text (the last group text offered), sent through
// the server; a sent text is kept as the next one offered.
void SendGroupSms(ClientContext &context);

} // namespace kalvo::client
