#include "platform/Keyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <chrono>
#include <memory>

namespace tavio {

namespace {

using namespace std::chrono_literals;

constexpr auto SERVICE = "Tavio";
constexpr auto ENTRY = "credentials-key";

constexpr std::chrono::milliseconds BUS_LIMIT = 3s;
constexpr std::chrono::milliseconds UNLOCK_LIMIT = 2min;

enum class KeyringState { ABSENT, LOCKED, READY };

QDBusMessage askSecretService(const QString& path, const QString& interface, const QString& method,
                              const QVariantList& arguments)
{
    auto call = QDBusMessage::createMethodCall("org.freedesktop.secrets", path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, BUS_LIMIT.count());
}

bool isKWalletRunning()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.kde.kwalletd5");
}

/// QtKeychain does not tell these apart. It would wait for a keyring that is not there, have the user set one
/// up, or call an entry missing that is merely locked away.
KeyringState probeKeyring()
{
    if (!QDBusConnection::sessionBus().isConnected())
        return KeyringState::ABSENT;

    const QDBusReply<QDBusObjectPath> collection = askSecretService(
        "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "ReadAlias", {"default"});
    if (!collection.isValid())
        return isKWalletRunning() ? KeyringState::READY : KeyringState::ABSENT;
    if (collection.value().path() == "/")
        return KeyringState::ABSENT;

    const QDBusReply<QVariant> isLocked =
        askSecretService(collection.value().path(), "org.freedesktop.DBus.Properties", "Get",
                         {"org.freedesktop.Secret.Collection", "Locked"});
    if (!isLocked.isValid())
        return KeyringState::ABSENT;
    return isLocked.value().toBool() ? KeyringState::LOCKED : KeyringState::READY;
}

/// Gives the job back when it has finished. One that takes too long is left to delete itself, because the
/// keyring may still answer it.
template <typename Job>
std::unique_ptr<Job> run(std::unique_ptr<Job> job)
{
    QEventLoop loop;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(UNLOCK_LIMIT, &loop, [&loop] { loop.exit(1); });
    job->setAutoDelete(false);
    job->setKey(ENTRY);
    job->start();
    if (loop.exec() != 0)
        job.release()->setAutoDelete(true);
    return job;
}

std::optional<SealingKey> createKey()
{
    auto key = SealingKey::random();
    if (!key)
        return std::nullopt;
    auto writer = std::make_unique<QKeychain::WritePasswordJob>(SERVICE);
    writer->setTextData(QString::fromLatin1(key->bytes().toHex()));
    writer = run(std::move(writer));
    return writer && writer->error() == QKeychain::NoError ? key : std::nullopt;
}

} // namespace

std::optional<SealingKey> fetchKeyringKey()
{
    const KeyringState state = probeKeyring();
    if (state == KeyringState::ABSENT)
        return std::nullopt;

    const auto reader = run(std::make_unique<QKeychain::ReadPasswordJob>(SERVICE));
    if (!reader)
        return std::nullopt;
    if (reader->error() == QKeychain::NoError)
        return SealingKey::fromBytes(QByteArray::fromHex(reader->textData().toLatin1()));

    // A new key takes the place of the old one, so there must be no doubt that there is none.
    if (reader->error() == QKeychain::EntryNotFound && state == KeyringState::READY)
        return createKey();
    return std::nullopt;
}

} // namespace tavio
