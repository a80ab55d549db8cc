#pragma once
// The SMS account of an account set: rows of its `systemset` under mkey
// "短信管理", "用户名" and "密码" (found by name without regard to case). The
// password is sealed with the server's key (secret_box.h); an older row that
// holds it readable is still used, and is sealed at the next change.

#include <QString>

namespace kalvo::db {
class Connection;
}
namespace kalvo::secrets {
class SecretBox;
}

namespace kalvo::server {

// The account's user name, and its password as stored (sealed); empty when missing.
QString StoredSmsUser(db::Connection &db);
QString StoredSmsPassword(db::Connection &db);

// Stores both rows, inside the caller's transaction.
void StoreSmsAccount(db::Connection &db, const secrets::SecretBox &secrets, const QString &user,
                     const QString &password);

} // namespace kalvo::server
