#pragma once

#include "platform/Credentials.h"
#include "platform/SealingKey.h"

#include <optional>

namespace tavio {

/// Seals under a key that lives in memory. With none, it neither seals nor opens.
class FakeCredentials final : public Credentials {
public:
    std::optional<QByteArray> seal(const QByteArray& secret) override
    {
        return key ? key->seal(secret) : std::nullopt;
    }

    std::optional<QByteArray> open(const QByteArray& sealed) const override
    {
        return key ? key->open(sealed) : std::nullopt;
    }

    std::optional<SealingKey> key = SealingKey::random();
};

} // namespace tavio
