/*
 * Keeps clients in a map keyed by their address and wraps their callbacks, so that the end of an
 * exchange erases its client. Idleness is signalled directly from that end, or from a timer after
 * a drop. Both also schedule a deferred check for settledness, as does a request that goes out
 * needing no answer or is given up on.
 */
#include "net/RequestPool.h"

#include <algorithm>
#include <utility>

namespace tavio {

RequestPool::RequestPool(const Transport& transport)
    : _transport(transport)
{
}

template <typename Callback>
void RequestPool::releaseAfter(Callback& callback, const HttpSocket* client)
{
    // Erasing the client also destroys this stored callback, which works because the client runs a
    // copy of it.
    callback = [this, client, inner = std::move(callback)](const auto& outcome) {
        const Watch pool(this);
        if (inner)
            inner(outcome);
        if (pool.isAlive())
            release(client);
    };
}

void RequestPool::release(const HttpSocket* client)
{
    _clients.erase(client);
    checkSettledLater();
    if (isIdle())
        onIdle.dispatch();
}

void RequestPool::send(std::unique_ptr<HttpSocket> client, const QString& path)
{
    releaseAfter(client->onData, client.get());
    releaseAfter(client->onError, client.get());
    releaseAfter(client->onSecurityError, client.get());
    if (!client->needsAnswer)
        client->onSent = [this] { checkSettledLater(); };
    client->onGivenUp = [this, inner = std::move(client->onGivenUp)](const QString& text) {
        const Watch pool(this);
        if (inner)
            inner(text);
        if (pool.isAlive())
            checkSettledLater();
    };
    client->load(path);
    _clients.emplace(client.get(), std::move(client));
}

void RequestPool::drop(const HttpSocket* client)
{
    if (_clients.erase(client) == 0)
        return;
    checkSettledLater();
    if (!isIdle())
        return;
    _transport.clock.after(this, 0ms, [this] {
        // A request sent since the drop makes the pool busy again.
        if (isIdle())
            onIdle.dispatch();
    });
}

bool RequestPool::isSettled() const
{
    // An empty pool counts as settled.
    return std::ranges::all_of(_clients, [](const auto& entry) {
        const HttpSocket& client = *entry.second;
        return (!client.needsAnswer && client.get_hasSent()) || client.get_isGivenUp();
    });
}

/// Once for all that changes within one turn of the event loop.
void RequestPool::checkSettledLater()
{
    if (std::exchange(_isSettleCheckDue, true))
        return;
    _transport.clock.after(this, 0ms, [this] {
        // Cleared before the signal, so that changes made by a handler can schedule another check.
        _isSettleCheckDue = false;
        if (isSettled())
            onSettled.dispatch();
    });
}

} // namespace tavio
