#pragma once

#include "platform/Crypto.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavio {

/// The cipher, and the hexadecimal coding, in which a new password travels to a central server.
class Encryption {
public:
    static constexpr auto AES_CBC = "aes-cbc";
    static constexpr QByteArrayView BASE_16 = "0123456789abcdef";

    explicit Encryption(QByteArray key, const std::optional<QString>& algorithm = std::nullopt);

    static QByteArray encode16(const QByteArray& bytes);

    /// None for anything but pairs of lower-case hexadecimal digits.
    static std::optional<QByteArray> decode16(const QByteArray& text);

    /// None for an algorithm other than AES_CBC.
    std::optional<AesCbc> getMode() const;

    /// Both give none when the cipher does not take the key, or the bytes are not whole blocks.
    std::optional<QByteArray> encrypt(QByteArray bytes) const;
    std::optional<QByteArray> decrypt(QByteArray bytes) const;

    QByteArray key;
    QString algorithm;
};

} // namespace tavio
