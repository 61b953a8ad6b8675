/*
 * Seals secrets with OpenSSL's AES-256-GCM and opens them again. Both directions run through one
 * cipher routine, which differs only in when it handles the tag. Sealing reports a failure with
 * OpenSSL's text, while opening just gives none.
 */
#include "platform/SealingKey.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <utility>

namespace tavio {

namespace {

// GCM's default length in OpenSSL, so runCipher need not set it.
constexpr int NONCE_SIZE = 12;
constexpr int TAG_SIZE = 16;

enum class Direction { OPEN, SEAL };

const unsigned char* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* writable(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

Sealed failure()
{
    std::array<char, 256> text{};
    ERR_error_string_n(ERR_peek_last_error(), text.data(), text.size());
    // Emptied so that a later failure does not report this error.
    ERR_clear_error();
    return {.failure = QString("OpenSSL cannot seal: ") + text.data()};
}

std::optional<QByteArray> randomBytes(int count)
{
    QByteArray bytes(count, 0);
    return RAND_bytes(writable(bytes), count) == 1 ? std::optional(bytes) : std::nullopt;
}

/// Sealing fills in the tag, opening checks it.
std::optional<QByteArray> runCipher(Direction direction, const QByteArray& key, const QByteArray& nonce,
                                    const QByteArray& input, QByteArray& tag)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = context.get();
    const auto passTag = [&](int command) {
        return EVP_CIPHER_CTX_ctrl(cipher, command, TAG_SIZE, tag.data()) == 1;
    };
    const bool isSealing = direction == Direction::SEAL;

    // GCM output is as long as its input, and the final step adds no bytes.
    QByteArray output(input.size(), 0);
    int length = 0;
    // The order matters: opening needs the tag before the final step, which checks it, and sealing
    // can read it only afterwards. The first step to fail skips the rest.
    const bool succeeded =
        cipher && EVP_CipherInit(cipher, EVP_aes_256_gcm(), raw(key), raw(nonce), isSealing) == 1
        && EVP_CipherUpdate(cipher, writable(output), &length, raw(input), static_cast<int>(input.size()))
               == 1
        && (isSealing || passTag(EVP_CTRL_GCM_SET_TAG))
        && EVP_CipherFinal_ex(cipher, writable(output) + length, &length) == 1
        && (!isSealing || passTag(EVP_CTRL_GCM_GET_TAG));
    // When opening, the output already holds text that failed the check, so it must not be
    // returned.
    return succeeded ? std::optional(output) : std::nullopt;
}

} // namespace

std::optional<SealingKey> SealingKey::random()
{
    // Without random bytes the array is empty, and its size makes fromBytes refuse it.
    return fromBytes(randomBytes(SIZE).value_or(QByteArray()));
}

std::optional<SealingKey> SealingKey::fromBytes(const QByteArray& bytes)
{
    return bytes.size() == SIZE ? std::optional(SealingKey(bytes)) : std::nullopt;
}

SealingKey::SealingKey(QByteArray bytes)
    : _bytes(std::move(bytes))
{
}

Sealed SealingKey::seal(const QByteArray& secret) const
{
    // Drawn anew for each call, since repeating a nonce under one key breaks GCM.
    const auto nonce = randomBytes(NONCE_SIZE);
    if (!nonce)
        return failure();
    QByteArray tag(TAG_SIZE, 0);
    const auto text = runCipher(Direction::SEAL, _bytes, *nonce, secret, tag);
    if (!text)
        return failure();
    // A secret of 5 bytes gives 12 + 5 + 16 = 33.
    return {.bytes = *nonce + *text + tag};
}

std::optional<QByteArray> SealingKey::open(const QByteArray& sealed) const
{
    if (sealed.size() < NONCE_SIZE + TAG_SIZE)
        return std::nullopt;
    QByteArray tag = sealed.last(TAG_SIZE);
    // Of 33 bytes, 21 remain after the nonce, and 5 without the tag.
    const QByteArray text = sealed.sliced(NONCE_SIZE).chopped(TAG_SIZE);
    return runCipher(Direction::OPEN, _bytes, sealed.first(NONCE_SIZE), text, tag);
}

} // namespace tavio
