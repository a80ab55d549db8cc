#pragma once
// What the client keeps of short messages in the account set's settings
// (`systemset`, mkey "短信管理"): the last text sent for each purpose, by its
// name ("一般短信", "回访短信" …), and the SMS account's user name. The
// account's password stays on the server; the client never reads it.

#include <QString>

namespace kalvo::client {

class RemoteData;

inline const QString kGeneralSmsText = QStringLiteral("一般短信");

// The last text of `kind`; empty when none is kept.
QString ReadSmsText(RemoteData &data, const QString &kind);
// Keeps `text` as the last text of `kind`, editing its row or appending it
// (the server gives the new row its id).
void StoreSmsText(RemoteData &data, const QString &kind, const QString &text);
// The SMS account's user name; empty when no account is registered.
QString ReadSmsUser(RemoteData &data);

} // namespace kalvo::client
