/*
 * Encrypts secrets into prefixed text and back, using a key kept in a file. The constructor loads
 * the key, or creates it on first use, and the same key then serves seal and open. Sealed text is
 * the prefix followed by base64 of nonce, authentication tag and ciphertext, so open finds in it
 * what it needs besides the key.
 */
#include "platform/secrets/secret_box.h"

#include "platform/process/private_files.h"
#include "platform/secrets/sodium_init.h"

#include <QFile>
#include <QSaveFile>
#include <sodium.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::secrets {
namespace {

const QString kPrefix = u"enc1:"_s;

QByteArray LoadOrCreateKey(const QString &keyFile)
{
    QFile existing(keyFile);
    // A key file that exists but is refused, unreadable or of the wrong size raises an error and
    // is not replaced: a new key would make everything sealed with the old one unreadable.
    if (existing.exists()) {
        if (const QString refusal = process::OwnerOnlyRefusal(keyFile); !refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        if (!existing.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the key file: " + keyFile.toStdString());
        const QByteArray key = existing.readAll();
        if (key.size() != crypto_secretbox_KEYBYTES)
            throw std::runtime_error("the key file is damaged: " + keyFile.toStdString());
        return key;
    }
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    QSaveFile file(keyFile);
    // Permissions are narrowed before the key is written. QSaveFile puts the file in place only at
    // commit, so a failure on the way doesn't leave a partial key under the final name.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(key) != key.size() || !file.commit())
        throw std::runtime_error("cannot write the key file: " + keyFile.toStdString());
    return key;
}

} // namespace

SecretBox::SecretBox(const QString &keyFile)
{
    // Libsodium has to be initialised before LoadOrCreateKey may generate a key.
    EnsureSodium();
    key_ = LoadOrCreateKey(keyFile);
}

bool SecretBox::IsSealed(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

QString SecretBox::seal(const QString &secret) const
{
    const QByteArray plain = secret.toUtf8();
    // Nonce (24 bytes) and tag (16) precede the ciphertext, which is as long as the plain text: a
    // 10-byte secret gives 50 bytes, or 68 base64 characters after the prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A fresh random nonce for each call is what makes reusing the key sound; it also makes the
    // same secret seal to different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key_.constData()));
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> SecretBox::open(const QString &stored) const
{
    // Text without the prefix is taken as stored unsealed and returned unchanged.
    if (!IsSealed(stored))
        return stored;
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    // Anything shorter than 40 bytes can't hold nonce and tag, and the sizes computed below would
    // go negative. Exactly 40 is valid: a sealed empty secret.
    if (sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const qsizetype cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // The tag is checked before the text is given out, so altered data or another key yields
    // nullopt, not garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(cipherSize), nonce,
                                   reinterpret_cast<const unsigned char *>(key_.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace kalvo::secrets
