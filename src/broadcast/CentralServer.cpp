#include "broadcast/CentralServer.h"

#include "base/URLHelper.h"
#include "broadcast/Encryption.h"
#include "net/HttpDigest.h"
#include "platform/Crypto.h"

#include <optional>
#include <utility>

namespace tavio {

namespace {

/// A reset key is a token of this length followed by an AES key.
constexpr qsizetype TOKEN_SIZE = 64;

/// The password as it goes into a query: padded with zero bytes, encrypted, and written in hexadecimal.
std::optional<QString> sealed(const QString& password, const QByteArray& key)
{
    QByteArray bytes = password.toUtf8();
    while (bytes.size() % AesCbc::BLOCK_SIZE != 0)
        bytes.append('\0');

    const auto encrypted = Encryption(key).encrypt(std::move(bytes));
    if (!encrypted)
        return std::nullopt;
    return QString::fromLatin1(Encryption::encode16(*encrypted));
}

} // namespace

CentralServer::CentralServer(RequestPool& requests, std::shared_ptr<ServerInfo> info)
    : info(std::move(info))
    , _requests(requests)
{
}

std::shared_ptr<Handle> CentralServer::sendResetEmail(const QString& email)
{
    return send(std::make_unique<HttpSocket>(_requests.get_transport(), info->host, info->port),
                URLHelper::addVar(RESET_PASSWORD, "email", URLHelper::encodeComponent(email)),
                "Error sending e-mail");
}

std::shared_ptr<Handle> CentralServer::resetPassword(const QString& resetKey, const QString& newPassword)
{
    const auto key = Encryption::decode16(resetKey.mid(TOKEN_SIZE).toUtf8());
    const auto password = key ? sealed(newPassword, *key) : std::nullopt;
    if (!password)
        return fail("Incorrect token");

    const QString path = URLHelper::addVar(RESET_PASSWORD, "password", *password);
    return sendPassword(
        URLHelper::addVar(path, "token", URLHelper::encodeComponent(resetKey.left(TOKEN_SIZE))));
}

std::shared_ptr<Handle> CentralServer::changePassword(const QString& newPassword)
{
    const auto password = sealed(newPassword, sha256(info->password.toUtf8()));
    if (!password)
        return fail("Internal error");
    return sendPassword(URLHelper::addVar(CHANGE_PASSWORD, "password", *password));
}

std::shared_ptr<Handle> CentralServer::send(std::unique_ptr<HttpSocket> client, const QString& path,
                                            const QString& refusalText)
{
    auto handle = std::make_shared<Handle>();
    client->onData = tiedTo(this, [this, handle, refusalText](const HttpSocketRequest& reply) {
        if (!handle->take())
            return;
        if (reply.status == HttpStatus::OK)
            dispatchSuccess();
        else
            dispatchError(refusalText);
    });
    client->onError = tiedTo(this, [this, handle](const QString&) {
        if (handle->take())
            dispatchError("Error contacting server");
    });
    client->onSecurityError = client->onError;
    _requests.send(std::move(client), u'/' + path);
    return handle;
}

std::shared_ptr<Handle> CentralServer::sendPassword(const QString& path)
{
    return send(std::make_unique<HttpDigest>(_requests.get_transport(), info->host, info->port,
                                             info->username, info->password),
                path, "Password reset failed");
}

std::shared_ptr<Handle> CentralServer::fail(const QString& text) const
{
    dispatchError(text);
    return std::make_shared<Handle>();
}

// Both call a copy, since the callback may destroy this object.

void CentralServer::dispatchSuccess() const
{
    if (const auto callback = onSuccess)
        callback();
}

void CentralServer::dispatchError(const QString& text) const
{
    if (const auto callback = onError)
        callback(text);
}

} // namespace tavio
