#pragma once
// Operator passwords as salted one-way hashes (Argon2id through libsodium),
// in the text form "$argon2id$…" that `userinfo.f_password` keeps. The
// password itself is never stored.

#include <QString>

namespace kalvo::secrets {

// The stored form of `password`.
QString HashPassword(const QString &password);
// Whether `stored` is in the hash form (older data may hold a readable password).
bool IsPasswordHash(const QString &stored);
// Whether `password` matches the stored hash; false for anything not in the hash form.
bool VerifyPassword(const QString &stored, const QString &password);

} // namespace kalvo::secrets
