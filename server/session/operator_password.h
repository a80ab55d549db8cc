#pragma once
// The check of an operator's password, shared by the login and the staff
// sign-in. It takes its turn with the other attempts for the same name and
// from the same address (login_throttle.h). Only an Argon2id hash stored in
// `userinfo.f_password` can match: an empty or readable stored password never
// does. A password longer than 1,024 bytes (UTF-8) is refused unhashed and
// counts as a failure.

#include <QString>

namespace kalvo::server {

class Tglasses;

// Empty when `password` is the operator's; else the reply that refuses it:
// reply::kWrongPassword when it was checked and is wrong, reply::kServerBusy
// when its turn did not come in time and it was not checked.
QString OperatorPasswordRefusal(Tglasses &session, const QString &name, const QString &password);

// Whether the operator of that name exists without a password that can log
// in (none has been set for him yet): nothing to guess, so no try is counted.
bool LacksPassword(Tglasses &session, const QString &name);

} // namespace kalvo::server
