#pragma once
// The first password: while the enabled set's 超级用户 has none, nobody can
// log in, so the server with a window asks for it as it starts.

class QWidget;

namespace kalvo::server {

class AccountSets;

// Asks for the password when the enabled set's 超级用户 has none and stores
// it; true when a password exists afterwards.
bool AskForTheFirstPassword(AccountSets &accountSets, QWidget *parent = nullptr);

} // namespace kalvo::server
