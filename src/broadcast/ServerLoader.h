#pragma once

#include "broadcast/Cancelable.h"
#include "net/HttpSocket.h"

#include <memory>

namespace tavio {

/// Takes over a client's callbacks, and passes its outcome on unless it is cancelled first. A reply that
/// comes after the cancel goes to `onLateReply`, if there is one.
class ServerLoader final : public ICancelable {
public:
    ServerLoader(HttpSocket& socket, HttpSocket::DataCallback onSuccess, HttpSocket::ErrorCallback onError,
                 HttpSocket::DataCallback onLateReply = {});

    bool get_isCanceled() const override { return _state->get_isCanceled(); }
    void cancel() override { _state->cancel(); }

private:
    /// Shared with the client's callbacks, which may outlive the loader.
    std::shared_ptr<CancelHandler> _state = std::make_shared<CancelHandler>();
};

} // namespace tavio
