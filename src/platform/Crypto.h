#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavio {

/// The MD5 of the text's UTF-8 bytes, as 32 lower-case hexadecimal digits.
QString md5Hex(const QString& text);

QByteArray sha256(const QByteArray& bytes);

/// Bytes fit for keys and nonces.
QByteArray secureRandomBytes(int count);

/// AES in CBC mode with a zero initialisation vector and no padding, as the central server speaks it.
class AesCbc {
public:
    static constexpr qsizetype BLOCK_SIZE = 16;

    explicit AesCbc(QByteArray key);

    /// Both give none unless the key has 16, 24 or 32 bytes and the bytes are whole blocks.
    std::optional<QByteArray> encrypt(QByteArray bytes) const;
    std::optional<QByteArray> decrypt(QByteArray bytes) const;

private:
    QByteArray _key;
};

} // namespace tavio
