#pragma once
// Operator passwords as salted one-way hashes (Argon2id through libsodium),
// in the text form "$argon2id$…" that `userinfo.f_password` keeps. The
// password itself is never stored.

#include <QString>
#include <cstddef>

namespace kalvo::secrets {

// The longest password taken, in UTF-8 bytes: hashing longer ones would only
// keep the server busy.
inline constexpr qsizetype kLongestPassword = 1024;

// Why `password` cannot become an operator's password; empty when it can.
QString NewPasswordRefusal(const QString &password);

// The work of hashing a new password. A stored hash names its own cost, which
// its check uses, so a lower cost only changes the hashes made after it.
struct HashCost {
    unsigned long long operations;
    std::size_t memory;
};
// Libsodium's interactive cost, the one every program uses: 64 MiB, two passes.
extern const HashCost kInteractiveHashCost;
// The least cost libsodium takes; test programs hash with it, so that their
// thousands of logins stay quick.
extern const HashCost kLeastHashCost;
// Sets the cost of the hashes made from now on; call it before any thread starts.
void SetHashCost(HashCost cost);

// The stored form of `password`.
QString HashPassword(const QString &password);
// Whether `stored` is in the hash form (older data may hold a readable password).
bool IsPasswordHash(const QString &stored);
// Whether `password` matches the stored hash; false for anything not in the hash form.
bool VerifyPassword(const QString &stored, const QString &password);

// How many password checks may run at once on this machine: each takes
// 64 MiB while it runs, and together they may take an eighth of the physical
// memory; each keeps a core busy, so no more than the machine's hardware
// threads; never more than 32 (2 GiB), and at least one.
int PasswordChecksAtOnce();

} // namespace kalvo::secrets
