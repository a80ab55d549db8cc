#pragma once
// Secrets at rest (the database administrator's password, the SMS gateway
// password): encrypted with a key kept in a key file that only the server's
// user may read, created on first use. Stored values have the form
// "enc1:" + base64(nonce + ciphertext); they are never logged or sent out.

#include <QString>
#include <optional>

namespace kalvo::secrets {

class SecretBox
{
public:
    // Loads the key from `keyFile`, creating it (mode 0600) when missing; throws on failure.
    explicit SecretBox(const QString &keyFile);

    QString seal(const QString &secret) const;
    // The secret of a sealed value; a value not in the sealed form is taken
    // as an older readable one and answered as it stands; nullopt when a
    // sealed value does not open with this key.
    std::optional<QString> open(const QString &stored) const;
    static bool IsSealed(const QString &stored);

private:
    QByteArray key_;
};

} // namespace kalvo::secrets
