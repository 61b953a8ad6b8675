#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavio {

/// A sealed secret, or none and the reason.
struct Sealed {
    std::optional<QByteArray> bytes;
    QString failure;
};

/// Seals secrets, so that they can lie in the store beside the records that they belong to.
class Credentials {
public:
    virtual ~Credentials() = default;

    /// Fails when there is no key and none can be kept.
    virtual Sealed seal(const QByteArray& secret) = 0;

    /// None when the entry is damaged, or its key is out of reach. It may be within reach on another run.
    virtual std::optional<QByteArray> open(const QByteArray& sealed) const = 0;
};

} // namespace tavio
