/*
 * Keeps one session per server record and points `session` at the one connected last. `connect`
 * looks the session up and hands it to `connectSession`, which ends the current login before it
 * starts the next. Results come back through `onSessionConnected`, which passes them on as
 * `onConnection` or `onError`. Records are compared by pointer, so two records with equal contents
 * get separate sessions.
 */
#include "core/ConnectionManager.h"

#include <utility>

namespace tavio {

ConnectionManager::ConnectionManager(RequestPool& requests)
    : _requests(requests)
{
}

Session& ConnectionManager::get(const std::shared_ptr<ServerInfo>& info)
{
    // A new record gets a null entry here, which is filled in place through the reference.
    auto& known = _sessions[info];
    if (!known)
        known = create(info);
    return *known;
}

void ConnectionManager::connectSession(Session& next)
{
    // Connecting the current session again logs in anew, so the servers' earlier sessions must end.
    if (&next == session)
        next.disconnect();
    else
        disposeCurrent();
    next.onConnection.add(this, &ConnectionManager::onSessionConnected);
    next.enable();
    next.connect();
    session = &next;
}

Session& ConnectionManager::connect(const std::shared_ptr<ServerInfo>& info)
{
    Session& next = get(info);
    connectSession(next);
    return next;
}

void ConnectionManager::dispose(Session& disposed)
{
    disposed.onConnection.remove(this, &ConnectionManager::onSessionConnected);
    disposed.disconnect();
    disposed.disable();
}

void ConnectionManager::disposeCurrent()
{
    if (session)
        dispose(*session);
}

/// Only the current session may be logged in: connecting another one disposes it.
void ConnectionManager::erase(const std::shared_ptr<ServerInfo>& info)
{
    if (const auto found = _sessions.find(info); found != _sessions.end()) {
        // The map entry owns the session, so `session` is cleared before the entry is erased and
        // would otherwise dangle.
        if (found->second.get() == session)
            dispose(*std::exchange(session, nullptr));
        _sessions.erase(found);
    }
    // This drops only the manager's share: a caller that still holds the server client keeps it
    // alive.
    _connections.erase(info);
}

std::shared_ptr<Server> ConnectionManager::getServer(const std::shared_ptr<ServerInfo>& info)
{
    auto& server = _connections[info];
    if (!server)
        server = std::make_shared<Server>(_requests, info);
    return server;
}

std::unique_ptr<Session> ConnectionManager::create(const std::shared_ptr<ServerInfo>& info) const
{
    return std::make_unique<Session>(_requests, info);
}

void ConnectionManager::onSessionConnected(const SessionEvent& event) const
{
    // A result without a list counts as a failure, just like an empty list.
    const bool succeeded = event.successful && !event.successful->empty();
    (succeeded ? onConnection : onError).dispatch(*event.session);
}

} // namespace tavio
