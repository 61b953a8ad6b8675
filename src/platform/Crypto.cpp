/*
 * Hashes through Qt, and draws random bytes and runs AES through OpenSSL. `encrypt` and `decrypt`
 * share `transform`, differing only in the direction they give it, and it reports a failure as
 * none.
 */
#include "platform/Crypto.h"

#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <utility>

namespace tavio {

namespace {

enum class Direction { DECRYPT, ENCRYPT }; // As OpenSSL numbers them.

const EVP_CIPHER* cipherFor(const QByteArray& key)
{
    switch (key.size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

std::optional<QByteArray> transform(const QByteArray& key, Direction direction, QByteArray bytes)
{
    const EVP_CIPHER* cipher = cipherFor(key);
    // Without padding only whole blocks can pass: 32 bytes do, while 33 leave a remainder of 1 and
    // give none. OpenSSL takes the length as an int, hence the range check.
    if (!cipher || bytes.size() % AesCbc::BLOCK_SIZE != 0 || !std::in_range<int>(bytes.size()))
        return std::nullopt;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    const std::array<uchar, AesCbc::BLOCK_SIZE> zeroVector{};
    const auto* keyData = reinterpret_cast<const uchar*>(key.constData());
    // The non-const `data()` detaches from a shared copy, so working in place leaves the caller's
    // bytes as they were.
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    int written = 0;
    // Padding is turned off after the init and before the update. Left on, decryption would hold
    // back the last block, so 32 bytes would yield 16 and fail the length check below.
    const bool isDone =
        context
        && EVP_CipherInit_ex(context.get(), cipher, nullptr, keyData, zeroVector.data(),
                             static_cast<int>(direction))
        && EVP_CIPHER_CTX_set_padding(context.get(), 0)
        && EVP_CipherUpdate(context.get(), data, &written, data, static_cast<int>(bytes.size()));
    if (!isDone || written != bytes.size())
        return std::nullopt;
    return bytes;
}

} // namespace

QString md5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray secureRandomBytes(int count)
{
    QByteArray bytes(count, 0);
    // The buffer still holds zeros if this fails, so the process ends here rather than return them
    // as a key.
    if (RAND_bytes(reinterpret_cast<uchar*>(bytes.data()), count) != 1)
        qFatal("The system gives no secure random bytes");
    return bytes;
}

AesCbc::AesCbc(QByteArray key)
    : _key(std::move(key))
{
}

std::optional<QByteArray> AesCbc::encrypt(QByteArray bytes) const
{
    return transform(_key, Direction::ENCRYPT, std::move(bytes));
}

std::optional<QByteArray> AesCbc::decrypt(QByteArray bytes) const
{
    return transform(_key, Direction::DECRYPT, std::move(bytes));
}

} // namespace tavio
