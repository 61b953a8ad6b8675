#include "platform/SystemCredentials.h"

#include "platform/Keyring.h"
#include "platform/PrivateFile.h"

#include <QDir>

#include <utility>

namespace tavio {

QString SystemCredentials::defaultKeyPath()
{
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

std::optional<QByteArray> SystemCredentials::seal(const QByteArray& secret)
{
    if (_keyringKey)
        return _keyringKey->seal(secret);
    if (!_fileKey)
        createFileKey();
    return _fileKey ? _fileKey->seal(secret) : std::nullopt;
}

std::optional<QByteArray> SystemCredentials::open(const QByteArray& sealed) const
{
    auto secret = _keyringKey ? _keyringKey->open(sealed) : std::nullopt;
    if (!secret && _fileKey)
        secret = _fileKey->open(sealed);
    return secret;
}

void SystemCredentials::createFileKey()
{
    // A key that did not reach the disk would seal secrets for good.
    auto key = SealingKey::random();
    if (key && !writePrivateFile(_keyPath, key->bytes(), OldFile::KEEP))
        _fileKey = std::move(key);
}

} // namespace tavio
