#pragma once

#include "base/Signal.h"
#include "broadcast/Cancelable.h"
#include "broadcast/DeviceManager.h"
#include "broadcast/Events.h"
#include "broadcast/ServerAccess.h"
#include "broadcast/ServerInfo.h"
#include "broadcast/ServerLoader.h"
#include "broadcast/ServerVersion.h"
#include "net/HttpSocket.h"
#include "net/RequestPool.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavio {

/// The client side of one video server. Each operation is one request on a connection of its own.
///
/// Make it with std::make_shared: a request holds on to its server until the exchange ends.
class Server : public std::enable_shared_from_this<Server> {
public:
    static constexpr auto LOGIN = "login.dyn";
    static constexpr auto LOGOUT = "logout.dyn";
    static constexpr auto API = "api-json.dyn";
    static constexpr auto COMMAND = "cmd";
    static constexpr auto CMD_VERSION = "getswversion";
    static constexpr auto CMD_DEVICE_TREE = "getdevtree";

    /// How long a login that has gone out still listens once it is given up on, by its idle limit, a cancel
    /// or the exit: the server may accept it late, and must then be logged out.
    static constexpr std::chrono::milliseconds LATE_LOGIN_LISTENING = 30s;

    /// The most that a version reply may have: it is one short text, and a head's bound serves it too.
    static constexpr qsizetype VERSION_SIZE = HttpReplyParser::MAX_HEAD_SIZE;

    using BodyCallback = std::function<void(const QByteArray&)>;

    Server(RequestPool& requests, std::shared_ptr<ServerInfo> info);

    const std::shared_ptr<ServerInfo>& get_info() const { return _access->info; }
    const ServerVersion& get_version() const { return _access->version; }
    const std::optional<QString>& get_wsid() const { return _access->wsid; }
    const DeviceManager& get_devices() const { return _devices; }
    bool get_isConnected() const { return _isConnected; }

    /// A logout has gone out and has no answer yet.
    bool get_isLoggingOut() const { return _isLoggingOut; }

    /// Every request that it makes from now on, but the logout, ends with this operation: one that is
    /// cancelled, or cancelled meanwhile, makes it start nothing more.
    void tieTo(const std::shared_ptr<SessionRequest>& operation) { _operation = operation; }

    /// Logs in. With a port out of range it reports the failure at once and returns null.
    std::shared_ptr<ICancelable> connect();

    std::shared_ptr<ICancelable> getVersion();

    /// Reads the device tree into `devices`. A tree that does not arrive, is refused or cannot be read ends
    /// in `onDevicesError`.
    std::shared_ptr<ICancelable> loadDevices();

    /// Logs out. The request needs no answer: it is done once it has gone out.
    std::shared_ptr<ICancelable> disconnect();

    /// Requests a path, given without its leading slash. `onBody` gets the body whatever the status; a body
    /// over the limit fails.
    std::shared_ptr<ICancelable> requestData(const QString& path, BodyCallback onBody = {},
                                             HttpSocket::ErrorCallback onFailure = {},
                                             qsizetype bodyLimit = HttpReplyParser::MAX_BODY_SIZE);

    /// Once for each login: LOGIN, NOT_AUTHORIZED or ERROR.
    Signal<ServerEvent> onConnection;
    Signal<std::shared_ptr<Server>> onLogin;

    /// A login or a logout has failed. `onConnection` or `onDisconnection` follows.
    Signal<ServerEvent> onError;

    /// VERSION or ERROR.
    Signal<ServerEvent> onVersion;
    Signal<std::shared_ptr<Server>> onDevices;

    /// ERROR, with the reply when there was one.
    Signal<ServerEvent> onDevicesError;
    Signal<std::shared_ptr<Server>> onLogout;

    /// Once for each logout: LOGOUT or ERROR.
    Signal<ServerEvent> onDisconnection;

private:
    std::shared_ptr<ICancelable> send(std::unique_ptr<HttpSocket> client, const QString& path,
                                      ServerLoader::Closing closing, ServerLoader::Outcome outcome);
    ServerEvent event(ServerEventType type, const QString& message = {},
                      const std::optional<HttpSocketRequest>& reply = std::nullopt);

    void handleLoginReply(const HttpSocketRequest& reply);
    void undoLogin(const HttpSocketRequest& reply);
    void failLogin(const std::optional<HttpSocketRequest>& reply);
    void handleVersion(const QByteArray& body);
    void handleDeviceTree(const HttpSocketRequest& reply);
    std::unique_ptr<HttpSocket> logoutClient(const std::optional<QString>& wsid) const;
    void handleLogout();
    void failLogout();

    RequestPool& _requests;
    std::shared_ptr<ServerAccess> _access;
    DeviceManager _devices;
    bool _isConnected = false;
    bool _isLoggingOut = false;
    std::weak_ptr<SessionRequest> _operation;
};

} // namespace tavio
