#pragma once

#include "broadcast/Events.h"
#include "core/context/Mediator.h"

namespace tavio {

/// Takes the user from a saved server to its cameras, or tells why not.
class SessionLoader : public Owner {
public:
    explicit SessionLoader(Mediator& mediator);

private:
    void load(const std::shared_ptr<ServerInfo>& info);
    void onResult(const SessionEvent& event);
    void onLaterResult(const SessionEvent& event);
    void closeToast();

    Mediator& _mediator;
    std::shared_ptr<ToastHandler> _connectionToastHandler;
};

} // namespace tavio
