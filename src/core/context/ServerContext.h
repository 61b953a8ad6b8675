#pragma once

#include "base/Signal.h"
#include "broadcast/ServerInfo.h"

#include <memory>

namespace tavio {

/// Between the server list and the server form.
struct ServerContext {
    /// Fills the form with a saved server.
    Signal<std::shared_ptr<ServerInfo>> onShowServer;

    /// Empties the form for a new server.
    Signal<> onResetForm;

    /// A new record made of the form's fields, or null when the form was cancelled.
    Signal<std::shared_ptr<ServerInfo>> onServerDone;

    /// A server was added or edited.
    Signal<std::shared_ptr<ServerInfo>> onServerUpdated;
};

} // namespace tavio
