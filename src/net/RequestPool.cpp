#include "net/RequestPool.h"

#include <utility>

namespace tavio {

RequestPool::RequestPool(const Transport& transport)
    : _transport(transport)
{
}

template <typename Callback>
void RequestPool::releaseAfter(Callback& callback, const HttpSocket* client)
{
    callback = [this, client, inner = std::move(callback)](const auto& outcome) {
        const Watch pool(this);
        if (inner)
            inner(outcome);
        if (!pool.isAlive())
            return;
        _clients.erase(client);
        if (isIdle())
            onIdle.dispatch();
    };
}

void RequestPool::send(std::unique_ptr<HttpSocket> client, const QString& path)
{
    releaseAfter(client->onData, client.get());
    releaseAfter(client->onError, client.get());
    releaseAfter(client->onSecurityError, client.get());
    client->load(path);
    _clients.emplace(client.get(), std::move(client));
}

void RequestPool::drop(const HttpSocket* client)
{
    if (_clients.erase(client) == 0 || !isIdle())
        return;
    _transport.clock.after(this, 0ms, [this] {
        if (isIdle())
            onIdle.dispatch();
    });
}

} // namespace tavio
