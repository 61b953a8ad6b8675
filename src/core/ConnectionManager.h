#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "broadcast/Events.h"
#include "broadcast/Server.h"
#include "broadcast/ServerInfo.h"
#include "broadcast/Session.h"
#include "net/RequestPool.h"

#include <map>
#include <memory>

namespace tavio {

/// One session for each server record, kept for the whole run. At most one of them is active.
class ConnectionManager : public Owner {
public:
    explicit ConnectionManager(RequestPool& requests);

    /// The session of that very record, made at the first request.
    Session& get(const std::shared_ptr<ServerInfo>& info);

    /// Makes it the current session and connects it, after disposing the current one if that is another, or
    /// logging it out if it is this one.
    void connectSession(Session& next);
    Session& connect(const std::shared_ptr<ServerInfo>& info);

    /// Logs its servers out and shuts it off, until it is connected again.
    void dispose(Session& disposed);
    void disposeCurrent();

    /// Forgets the record's session, with its password and cameras, after logging it out if it is current.
    void erase(const std::shared_ptr<ServerInfo>& info);

    /// A client of its own for the record, apart from any session.
    std::shared_ptr<Server> getServer(const std::shared_ptr<ServerInfo>& info);

    /// The session that was connected last, disposed or not. Null before the first.
    Session* session = nullptr;

    /// A connection result listed a successful server, or none.
    Signal<Session&> onConnection;
    Signal<Session&> onError;

private:
    std::unique_ptr<Session> create(const std::shared_ptr<ServerInfo>& info) const;
    void onSessionConnected(const SessionEvent& event) const;

    RequestPool& _requests;
    std::map<std::shared_ptr<ServerInfo>, std::unique_ptr<Session>> _sessions;
    std::map<std::shared_ptr<ServerInfo>, std::shared_ptr<Server>> _connections;
};

} // namespace tavio
