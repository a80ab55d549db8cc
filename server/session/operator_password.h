#pragma once
// The check of an operator's password, shared by the login and the staff
// sign-in. It takes its turn with the other attempts for the same name and
// from the same address (login_throttle.h); an empty stored password never
// matches, and an older readable password that matches is replaced by its
// hash.

#include <QString>

namespace kalvo::server {

class Tglasses;

bool CheckOperatorPassword(Tglasses &session, const QString &name, const QString &password);

} // namespace kalvo::server
