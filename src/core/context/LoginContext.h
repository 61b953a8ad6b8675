#pragma once

#include "base/Signal.h"
#include "broadcast/ServerInfo.h"

#include <memory>

namespace tavio {

struct LoginContext {
    /// Asks for the session of a saved server.
    Signal<std::shared_ptr<ServerInfo>> onLoadSession;

    Signal<> onEnableLogin;
    Signal<> onDisableLogin;
};

} // namespace tavio
