/*
 * Checks, hashes and verifies operator passwords with libsodium, and works out how many checks the
 * machine can bear at once. New hashes use a process-wide cost that SetHashCost replaces without a
 * lock. Verification reads the cost from the stored hash instead, so changing the setting leaves
 * older hashes valid.
 */
#include "platform/secrets/passwords.h"

#include "platform/secrets/sodium_init.h"

#include <algorithm>
#include <sodium.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::secrets {

const HashCost kInteractiveHashCost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
const HashCost kLeastHashCost{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

namespace {

constexpr int kMemoryShare = 8; // of the physical memory, one part for password checks
constexpr int kMostChecksAtOnce = 32;

HashCost currentCost = kInteractiveHashCost;

qint64 PhysicalMemory()
{
    return qint64(sysconf(_SC_PHYS_PAGES)) * qint64(sysconf(_SC_PAGESIZE));
}

} // namespace

QString NewPasswordRefusal(const QString &password)
{
    if (password.isEmpty())
        return u"密码不能为空。"_s;
    // The limit counts UTF-8 bytes, not characters: at 3 bytes each, 341 Chinese characters (1023
    // bytes) pass and 342 (1026) don't.
    if (password.toUtf8().size() > kLongestPassword)
        return u"密码不能超过%1个字节。"_s.arg(kLongestPassword);
    return {};
}

void SetHashCost(HashCost cost)
{
    currentCost = cost;
}

QString HashPassword(const QString &password)
{
    EnsureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // A nonzero result means the memory for the chosen cost could not be had; throwing keeps an
    // unfinished hash from being returned.
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), currentCost.operations,
                          currentCost.memory) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &stored)
{
    return stored.startsWith(u"$argon2id$");
}

bool VerifyPassword(const QString &stored, const QString &password)
{
    // A readable password left in the data therefore doesn't match even itself.
    if (!IsPasswordHash(stored))
        return false;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) ==
           0;
}

int PasswordChecksAtOnce()
{
    const qint64 byMemory = PhysicalMemory() / kMemoryShare / qint64(crypto_pwhash_MEMLIMIT_INTERACTIVE);
    const qint64 byCores = std::thread::hardware_concurrency();
    // With 4 GiB, an eighth is 512 MiB, room for 8 checks of 64 MiB; 16 hardware threads don't
    // raise that. The lower bound of 1 also covers hardware_concurrency returning 0 when the count
    // is unknown.
    return int(std::clamp<qint64>(std::min(byMemory, byCores), 1, kMostChecksAtOnce));
}

} // namespace kalvo::secrets
