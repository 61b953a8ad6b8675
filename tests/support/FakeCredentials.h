#pragma once

#include "platform/Credentials.h"
#include "platform/SealingKey.h"

#include <optional>

namespace tavio {

/// Seals under a key that lives in memory. With none, it neither seals nor opens.
class FakeCredentials final : public Credentials {
public:
    Sealed seal(const QByteArray& secret) override
    {
        if (!key)
            return {.failure = "the key is gone"};
        return sealFailure.isEmpty() ? key->seal(secret) : Sealed{.failure = sealFailure};
    }

    std::optional<QByteArray> open(const QByteArray& sealed) const override
    {
        return key ? key->open(sealed) : std::nullopt;
    }

    std::optional<SealingKey> key = SealingKey::random();

    /// Set it to have sealing fail while opening works.
    QString sealFailure;
};

} // namespace tavio
