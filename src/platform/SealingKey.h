#pragma once

#include "platform/Credentials.h"

#include <QByteArray>

#include <optional>

namespace tavio {

/// A key for AES-256-GCM. What it seals is a random nonce, the cipher text and the tag, in this order.
class SealingKey {
public:
    static constexpr qsizetype SIZE = 32;

    static std::optional<SealingKey> random();

    /// None unless there are exactly SIZE bytes.
    static std::optional<SealingKey> fromBytes(const QByteArray& bytes);

    const QByteArray& bytes() const { return _bytes; }

    Sealed seal(const QByteArray& secret) const;

    /// None for what another key sealed, and for what was changed since.
    std::optional<QByteArray> open(const QByteArray& sealed) const;

private:
    explicit SealingKey(QByteArray bytes);

    QByteArray _bytes;
};

} // namespace tavio
