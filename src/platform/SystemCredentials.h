#pragma once

#include "platform/Credentials.h"
#include "platform/SealingKey.h"

#include <QString>

#include <optional>

namespace tavio {

/// Seals under the key in the system keyring, and on a run without it under the key in a private file. Opens
/// with either, so what was sealed while the keyring was away moves under its key once it is back.
class SystemCredentials final : public Credentials {
public:
    /// $XDG_STATE_HOME/tavio/credentials.key
    static QString defaultKeyPath();

    /// Asks the system keyring, which may ask the user: build it before the UI is up.
    SystemCredentials();

    SystemCredentials(std::optional<SealingKey> keyringKey, QString keyPath);

    Sealed seal(const QByteArray& secret) override;
    std::optional<QByteArray> open(const QByteArray& sealed) const override;

private:
    /// Gives what went wrong, or the empty text.
    QString createFileKey();

    QString _keyPath;
    std::optional<SealingKey> _keyringKey;
    std::optional<SealingKey> _fileKey;
};

} // namespace tavio
