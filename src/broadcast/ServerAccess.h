#pragma once

#include "base/Lifetime.h"
#include "broadcast/ServerInfo.h"
#include "broadcast/ServerVersion.h"
#include "net/HttpSocket.h"
#include "platform/Network.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavio {

/// What it takes to talk to a video server. Its Server keeps it up to date and shares it with its cameras,
/// which may outlive the Server.
struct ServerAccess {
    std::shared_ptr<ServerInfo> info;

    /// The session cookie of the latest login that was accepted.
    std::optional<QString> wsid;
    ServerVersion version;

    /// The session of that cookie, ended once its logout is asked for; the next accepted login starts
    /// another. Its clients share it, since they may outlive the access.
    std::shared_ptr<Lifetime> session = std::make_shared<Lifetime>();

    /// A new client, bound to the server, that carries the cookie while the session lasts.
    std::unique_ptr<HttpSocket> openClient(const Transport& transport) const;
};

} // namespace tavio
