#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "broadcast/Cancelable.h"
#include "broadcast/DeviceManager.h"
#include "broadcast/Events.h"
#include "broadcast/Server.h"
#include "broadcast/ServerInfo.h"
#include "net/RequestPool.h"

#include <memory>
#include <vector>

namespace tavio {

enum class SessionType { UNKNOWN, BROADCAST, CENTRAL };

/// The connection to one saved server: a video server, or a central server, which answers the login with 404
/// and lists the video servers to log in to.
///
/// It dispatches nothing while it is disabled, or for an operation that was cancelled. It asks for no device
/// tree itself: that is up to whoever hears `onServerConnection`.
class Session : public Owner {
public:
    static constexpr auto BROADCAST_SERVERS = "broadcast-servers";

    /// Logins started in one event-loop turn. Each costs the event thread a socket, and then an answer or a
    /// refusal, in the turns that follow: a few at a time leave room for touches and painting. A list of
    /// 5,000 servers that refuse at once kept its event delay under a frame at 25, not at 100.
    static constexpr std::size_t LOGINS_A_TURN = 25;

    Session(RequestPool& requests, std::shared_ptr<ServerInfo> info);
    ~Session();

    /// The servers of the latest attempt.
    const ServerList& get_servers() const { return _servers; }

    /// The VMS servers and cameras of all its servers.
    DeviceManager& get_devices() { return _devices; }
    const DeviceManager& get_devices() const { return _devices; }

    bool get_isEnabled() const { return _isEnabled; }

    /// True for good from the first `connect` or `disconnect` on.
    bool get_isConnecting() const { return _isConnecting; }

    /// With a port out of range the result is dispatched before this returns.
    std::shared_ptr<ICancelable> connect();
    std::shared_ptr<ICancelable> connectAsCentralServer(std::shared_ptr<SessionRequest> handle = nullptr);

    /// Logs in to all its servers at once, in the order listed.
    std::shared_ptr<ICancelable> connectToServers(std::shared_ptr<SessionRequest> handle = nullptr);

    /// Logs out all its servers that are logged in, unless it is disabled.
    std::shared_ptr<ICancelable> disconnect();

    void enable() { _isEnabled = true; }
    void disable();

    /// Cancels every operation so far, and drops the listeners of all four signals.
    void cancelAll();

    void add(std::shared_ptr<Server> server);

    /// A new handle, which `cancelAll` will cancel.
    std::shared_ptr<SessionRequest> getHandler();

    std::shared_ptr<ServerInfo> info;
    SessionType type = SessionType::UNKNOWN;

    Signal<SessionEvent> onConnection;

    /// A server has logged in and reported its version.
    Signal<ServerEvent> onServerConnection;

    /// A server's device tree has arrived.
    Signal<DeviceEvent> onDeviceEvent;

    /// Every server has answered the logout.
    Signal<Session*> onDisconnection;

private:
    struct Attempt;

    bool isActive(const SessionRequest& handle) const { return _isEnabled && !handle.get_isCanceled(); }
    void report(const SessionRequest& handle, const SessionEvent& event) const;

    void handleFirstLogin(const std::shared_ptr<SessionRequest>& handle, const ServerEvent& result);
    void handleServerList(const std::shared_ptr<SessionRequest>& handle, const HttpSocketRequest& reply);
    bool readServerList(const QByteArray& body);
    void startLogins(const std::shared_ptr<Attempt>& attempt,
                     const std::shared_ptr<const ServerList>& servers, std::size_t first);
    void handleLogin(const std::shared_ptr<Attempt>& attempt, const ServerEvent& result);
    void handleVersion(const std::shared_ptr<Attempt>& attempt, const ServerEvent& result);
    void handleDevices(const std::shared_ptr<SessionRequest>& handle, const std::shared_ptr<Server>& server);
    void handleDeviceFailure(const std::weak_ptr<Attempt>& weakAttempt, const ServerEvent& failure);
    void reportIfComplete(const Attempt& attempt);

    RequestPool& _requests;
    ServerList _servers;
    DeviceManager _devices;
    std::vector<std::shared_ptr<SessionRequest>> _handlers;

    /// The latest, whose servers may yet fail to list their cameras.
    std::shared_ptr<Attempt> _attempt;
    bool _isEnabled = true;
    bool _isConnecting = false;
};

} // namespace tavio
