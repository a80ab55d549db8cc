/*
 * Keeps a server's TLS identity, a private key and a self-signed certificate, as two PEM files in
 * one folder. Loading creates what is absent, then reads both files back from disk, so new and old
 * files pass the same checks: the key is private to its owner, it parses, and the certificate
 * belongs to it. OpenSSL makes and checks the material, and Qt's certificate and key objects are
 * built from the same bytes at the end. Failures leave as RemoteError of kind ServerError, and the
 * unique_ptr aliases free the OpenSSL objects on the way out.
 */
#include "platform/remote/tls_identity.h"

#include "platform/process/private_files.h"
#include "platform/remote/remote_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSysInfo>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

const QString kKeyFile = u"server.key"_s;
const QString kCertificateFile = u"server.crt"_s;
constexpr long kValidityDays = 30L * 365;
// 128 bits, within the 20 octets that X.509 allows a serial.
constexpr int kSerialBytes = 16;
// The upper bound of a common name in X.509; OpenSSL refuses a longer one.
constexpr int kMaxCommonName = 64;

template <typename T, void (*Free)(T *)>
struct Freer {
    void operator()(T *p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using BigNumber = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;

// Reports the earliest error in OpenSSL's per-thread queue and empties the rest, so that a later
// failure is not explained by a stale entry.
[[noreturn]] void Fail(const QString &what)
{
    char reason[256] = {};
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    ERR_clear_error();
    throw RemoteError(ErrorKind::ServerError, u"%1 (%2)"_s.arg(what, QString::fromLatin1(reason)));
}

// Hands the pointer back, so that a creating call can be wrapped in place and its result go
// straight into an owner.
template <typename T>
T *Check(T *made, const char *what)
{
    if (!made)
        Fail(QString::fromLatin1(what));
    return made;
}

// Only exactly 1 passes. Calls that report success in another way, such as a pointer or a length,
// are turned into a comparison by the caller.
void Check(int ok, const char *what)
{
    if (ok != 1)
        Fail(QString::fromLatin1(what));
}

QByteArray BioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // A deep copy, because the data belongs to the BIO and goes away with it.
    return QByteArray(data, qsizetype(size));
}

// The BIO reads from `bytes` without copying them, so they must outlive it.
Bio MemoryBio(const QByteArray &bytes)
{
    return Bio(Check(BIO_new_mem_buf(bytes.constData(), int(bytes.size())), "BIO_new_mem_buf"));
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RemoteError(ErrorKind::ServerError, u"无法读取 %1：%2"_s.arg(path, file.errorString()));
    return file.readAll();
}

// The key file is made readable by its owner only from the start, never
// opened to others for a moment.
void WriteKeyFile(const QString &path, const QByteArray &pem)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(pem) != pem.size() || !file.flush())
        throw RemoteError(ErrorKind::ServerError, u"无法写入 %1：%2"_s.arg(path, file.errorString()));
}

// QSaveFile puts the file in place only on commit, so a failed write leaves no half certificate
// under the final name.
void WriteCertificateFile(const QString &path, const QByteArray &pem)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pem) != pem.size() || !file.commit())
        throw RemoteError(ErrorKind::ServerError, u"无法写入 %1：%2"_s.arg(path, file.errorString()));
}

void RequirePrivate(const QString &path)
{
    if (const QString refusal = process::OwnerOnlyRefusal(path); !refusal.isEmpty())
        throw RemoteError(ErrorKind::ServerError, refusal);
}

QByteArray NewKeyPem()
{
    const Key key(Check(EVP_EC_gen("P-256"), "EVP_EC_gen"));
    const Bio bio(Check(BIO_new(BIO_s_mem()), "BIO_new"));
    Check(PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr),
          "PEM_write_bio_PrivateKey");
    return BioBytes(bio.get());
}

Key ParseKey(const QByteArray &pem, const QString &path)
{
    const Bio bio = MemoryBio(pem);
    Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key)
        Fail(u"%1 不是可用的私钥"_s.arg(path));
    return key;
}

QString HostName()
{
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? u"localhost"_s : host.left(kMaxCommonName);
}

// Clearing the top bit turns a first byte of 0xff into 0x7f and leaves 127 random bits.
void SetRandomSerial(X509 *certificate)
{
    unsigned char bytes[kSerialBytes];
    Check(RAND_bytes(bytes, sizeof bytes), "RAND_bytes");
    bytes[0] &= 0x7f; // a positive serial
    const BigNumber serial(Check(BN_bin2bn(bytes, sizeof bytes, nullptr), "BN_bin2bn"));
    Check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)), "BN_to_ASN1_INTEGER");
}

void AddExtension(X509 *certificate, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is given as both issuer and subject, since it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = Check(X509V3_EXT_conf_nid(nullptr, &context, nid, value), "X509V3_EXT_conf_nid");
    const int added = X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one is freed in either case, and before Check, which may
    // throw.
    X509_EXTENSION_free(extension);
    Check(added, "X509_add_ext");
}

QByteArray NewCertificatePem(EVP_PKEY *key)
{
    const Certificate certificate(Check(X509_new(), "X509_new"));
    X509 *x = certificate.get();
    Check(X509_set_version(x, X509_VERSION_3), "X509_set_version");
    SetRandomSerial(x);
    // Valid from 86400 seconds ago, so that a client whose clock runs up to a day behind still
    // accepts a new certificate.
    Check(X509_gmtime_adj(X509_getm_notBefore(x), -24L * 3600) != nullptr, "X509_gmtime_adj");
    // Counted from now, not from the start set above: 30 * 365 = 10950 days.
    Check(X509_time_adj_ex(X509_getm_notAfter(x), kValidityDays, 0, nullptr) != nullptr, "X509_time_adj_ex");
    Check(X509_set_pubkey(x, key), "X509_set_pubkey");
    const QByteArray host = HostName().toUtf8();
    X509_NAME *name = X509_get_subject_name(x);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char *>(host.constData()), int(host.size()), -1,
                                     0),
          "X509_NAME_add_entry_by_txt");
    // Copies the subject, so it has to follow the common name entry; equal names mark the
    // certificate as self-issued.
    Check(X509_set_issuer_name(x, name), "X509_set_issuer_name");
    AddExtension(x, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(x, NID_ext_key_usage, "serverAuth");
    AddExtension(x, NID_subject_alt_name, ("DNS:" + host).constData());
    // Signing comes last because the signature covers every field set above. It returns the
    // signature's length, hence the comparison.
    Check(X509_sign(x, key, EVP_sha256()) > 0, "X509_sign");
    const Bio bio(Check(BIO_new(BIO_s_mem()), "BIO_new"));
    Check(PEM_write_bio_X509(bio.get(), x), "PEM_write_bio_X509");
    return BioBytes(bio.get());
}

// Catches a certificate file that was replaced without its key, or the reverse, at loading instead
// of in each handshake.
void RequireMatch(const QByteArray &certificatePem, EVP_PKEY *key, const QString &path)
{
    const Bio bio = MemoryBio(certificatePem);
    const Certificate certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!certificate)
        Fail(u"%1 不是可用的证书"_s.arg(path));
    if (X509_check_private_key(certificate.get(), key) != 1)
        Fail(u"证书 %1 与私钥不配对"_s.arg(path));
}

// QSslKey has to be told the algorithm. Keys made here are EC; RSA is accepted for a key file put
// there by someone else.
QSsl::KeyAlgorithm AlgorithmOf(EVP_PKEY *key, const QString &path)
{
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_EC: return QSsl::Ec;
    case EVP_PKEY_RSA: return QSsl::Rsa;
    default: throw RemoteError(ErrorKind::ServerError, u"私钥 %1 既不是 EC 也不是 RSA 密钥。"_s.arg(path));
    }
}

} // namespace

TlsIdentity LoadOrCreateTlsIdentity(const QString &folder)
{
    const QDir dir(folder);
    const QString keyPath = dir.filePath(kKeyFile);
    const QString certificatePath = dir.filePath(kCertificateFile);
    const bool newKey = !QFile::exists(keyPath);
    if (newKey)
        WriteKeyFile(keyPath, NewKeyPem());
    // Comes before the key is read, so a key file that fails the check is refused unused, also one
    // written just now.
    RequirePrivate(keyPath);
    const QByteArray keyPem = ReadFile(keyPath);
    const Key key = ParseKey(keyPem, keyPath);
    // A new key replaces even an existing certificate, which could not match it. With only the
    // certificate gone, the key stays, but the new certificate has another serial and so another
    // fingerprint.
    if (newKey || !QFile::exists(certificatePath))
        WriteCertificateFile(certificatePath, NewCertificatePem(key.get()));
    const QByteArray certificatePem = ReadFile(certificatePath);
    RequireMatch(certificatePem, key.get(), certificatePath);
    TlsIdentity identity{QSslCertificate(certificatePem, QSsl::Pem),
                         QSslKey(keyPem, AlgorithmOf(key.get(), keyPath), QSsl::Pem)};
    // Qt's constructors report unusable input by a null object, not by an exception.
    if (identity.certificate.isNull() || identity.privateKey.isNull())
        throw RemoteError(ErrorKind::ServerError, u"TLS 不能使用 %1 和 %2。"_s.arg(keyPath, certificatePath));
    return identity;
}

// SHA-256 over the certificate's DER form, as 64 lowercase hex digits without separators; a text
// to compare with it must be written the same way.
QString CertificateFingerprint(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

} // namespace kalvo::remote
