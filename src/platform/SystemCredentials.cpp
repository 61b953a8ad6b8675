/*
 * Seals with the keyring's key where there is one, and otherwise with the file's. The file is read
 * once, at construction, and a new key is made only when a secret has to be sealed and neither key
 * is there. Opening tries the keyring's key first, then the file's, and never creates one.
 */
#include "platform/SystemCredentials.h"

#include "platform/Keyring.h"
#include "platform/PrivateFile.h"

#include <QDir>

#include <utility>

namespace tavio {

QString SystemCredentials::defaultKeyPath()
{
    // Only an absolute path counts: an unset, empty or relative value such as "state" leads to the
    // folder under the home directory.
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    return (stateHome.startsWith(u'/') ? stateHome : QDir::homePath() + "/.local/state")
           + "/tavio/credentials.key";
}

SystemCredentials::SystemCredentials()
    : SystemCredentials(fetchKeyringKey(), defaultKeyPath())
{
}

SystemCredentials::SystemCredentials(std::optional<SealingKey> keyringKey, QString keyPath)
    : _keyPath(std::move(keyPath))
    , _keyringKey(std::move(keyringKey))
    , _fileKey(SealingKey::fromBytes(readPrivateFile(_keyPath, SealingKey::SIZE).value_or(QByteArray())))
{
}

Sealed SystemCredentials::seal(const QByteArray& secret)
{
    if (_keyringKey)
        return _keyringKey->seal(secret);
    if (!_fileKey) {
        if (const QString failure = createFileKey(); !failure.isEmpty())
            return {.failure = "there is no keyring, and the key file cannot be written: " + failure};
    }
    return _fileKey->seal(secret);
}

std::optional<QByteArray> SystemCredentials::open(const QByteArray& sealed) const
{
    auto secret = _keyringKey ? _keyringKey->open(sealed) : std::nullopt;
    if (!secret && _fileKey)
        secret = _fileKey->open(sealed);
    return secret;
}

QString SystemCredentials::createFileKey()
{
    auto key = SealingKey::random();
    if (!key)
        return "no random key can be made";
    // A key that did not reach the disk would seal secrets for good.
    if (const auto error = writePrivateFile(_keyPath, key->bytes(), OldFile::KEEP))
        return _keyPath + ": " + QString::fromStdString(error.message());
    // Set only after the write has succeeded. After a failure it stays empty, so the next seal
    // tries again.
    _fileKey = std::move(key);
    return {};
}

} // namespace tavio
