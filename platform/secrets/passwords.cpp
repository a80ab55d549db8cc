#include "platform/secrets/passwords.h"

#include "platform/secrets/sodium_init.h"

#include <sodium.h>
#include <stdexcept>

namespace kalvo::secrets {

QString NewPasswordRefusal(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("密码不能为空。");
    if (password.toUtf8().size() > kLongestPassword)
        return QStringLiteral("密码不能超过%1个字节。").arg(kLongestPassword);
    return {};
}

QString HashPassword(const QString &password)
{
    EnsureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool VerifyPassword(const QString &stored, const QString &password)
{
    if (!IsPasswordHash(stored))
        return false;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace kalvo::secrets
