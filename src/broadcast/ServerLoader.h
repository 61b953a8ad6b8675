#pragma once

#include "base/Lifetime.h"
#include "broadcast/Cancelable.h"
#include "net/HttpSocket.h"
#include "net/RequestPool.h"

#include <memory>

namespace tavio {

/// Takes over the callbacks of a client of the pool, and passes its outcome on unless it is cancelled first.
///
/// A client that listens late (`HttpSocket::lateListening`) fails at its idle limit as any other, and then
/// counts as cancelled: what it still hears goes to `onLateReply`.
class ServerLoader final : public ICancelable {
public:
    /// What a cancel does to the exchange beside silencing it.
    enum class Closing {
        ALWAYS,      ///< Nothing comes of it that matters once it is unwanted: its connection closes at once.
        UNLESS_SENT, ///< Once it has gone out, the server acts on it: its reply then goes to `onLateReply`.
        NEVER,       ///< It must reach the server whatever happens.
    };

    struct Outcome {
        HttpSocket::DataCallback onSuccess;
        HttpSocket::ErrorCallback onError;

        /// A firewall's refusal. Unset, it fails the request as any other error; unheard, it would never end.
        HttpSocket::ErrorCallback onSecurityError = {};

        /// A reply that comes after the cancel, or after the request was given up on.
        HttpSocket::DataCallback onLateReply = {};
    };

    /// Before the client is sent.
    ServerLoader(RequestPool& requests, HttpSocket& socket, Closing closing, Outcome outcome);

    bool get_isCanceled() const override { return _state->get_isCanceled(); }
    void cancel() override;

private:
    RequestPool& _requests;
    const HttpSocket& _socket;
    Watch _client;
    Closing _closing;

    /// Shared with the client's callbacks, which may outlive the loader.
    std::shared_ptr<CancelHandler> _state = std::make_shared<CancelHandler>();
};

} // namespace tavio
