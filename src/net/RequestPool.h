#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "net/HttpSocket.h"
#include "platform/Network.h"

#include <QString>

#include <memory>
#include <unordered_map>

namespace tavio {

/// Keeps each one-request client until its exchange ends, and then closes it, so that its maker can forget
/// it. Requests that are still under way when the pool goes are dropped without a callback.
class RequestPool : public Owner {
public:
    explicit RequestPool(const Transport& transport);

    const Transport& get_transport() const { return _transport; }

    /// Takes over a bound client whose callbacks are set, and loads the path.
    void send(std::unique_ptr<HttpSocket> client, const QString& path);

    /// Ends an exchange that is under way, without a callback, and closes its connection.
    void drop(const HttpSocket* client);

    /// Whether every request has finished.
    bool isIdle() const { return _clients.empty(); }

    /// The last request has finished, and its callback has started no other; or it was dropped, and this
    /// comes from the event loop.
    Signal<> onIdle;

    /// Whether every request under way has gone out and needs no answer, or has been given up on, so that the
    /// process may end.
    bool isSettled() const;

    /// It has become settled. From the event loop.
    Signal<> onSettled;

private:
    template <typename Callback>
    void releaseAfter(Callback& callback, const HttpSocket* client);
    void release(const HttpSocket* client);
    void checkSettledLater();

    Transport _transport;
    std::unordered_map<const HttpSocket*, std::unique_ptr<HttpSocket>> _clients;
    bool _isSettleCheckDue = false;
};

} // namespace tavio
