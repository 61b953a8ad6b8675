#include "broadcast/Encryption.h"

#include <algorithm>
#include <utility>

namespace tavio {

Encryption::Encryption(QByteArray key, const std::optional<QString>& algorithm)
    : key(std::move(key))
    , algorithm(algorithm.value_or(AES_CBC))
{
}

QByteArray Encryption::encode16(const QByteArray& bytes)
{
    return bytes.toHex();
}

std::optional<QByteArray> Encryption::decode16(const QByteArray& text)
{
    if (text.size() % 2 != 0
        || !std::ranges::all_of(text, [](char digit) { return BASE_16.contains(digit); }))
        return std::nullopt;
    return QByteArray::fromHex(text);
}

std::optional<AesCbc> Encryption::getMode() const
{
    if (algorithm != AES_CBC)
        return std::nullopt;
    return AesCbc(key);
}

std::optional<QByteArray> Encryption::encrypt(QByteArray bytes) const
{
    const auto mode = getMode();
    return mode ? mode->encrypt(std::move(bytes)) : std::nullopt;
}

std::optional<QByteArray> Encryption::decrypt(QByteArray bytes) const
{
    const auto mode = getMode();
    return mode ? mode->decrypt(std::move(bytes)) : std::nullopt;
}

} // namespace tavio
