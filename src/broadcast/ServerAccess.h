#pragma once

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

    /// A new client, bound to the server, that carries the cookie.
    std::unique_ptr<HttpSocket> openClient(const Transport& transport) const;
};

} // namespace tavio
