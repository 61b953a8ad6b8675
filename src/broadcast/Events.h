#pragma once

#include "broadcast/Camera.h"
#include "net/HttpSocketRequest.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavio {

class Server;
class Session;

using ServerList = std::vector<std::shared_ptr<Server>>;

enum class ServerEventType { LOGIN, NOT_AUTHORIZED, LOGOUT, ERROR, VERSION };

struct ServerEvent {
    ServerEventType type;
    std::shared_ptr<Server> server;
    QString message;

    /// The reply, when a login got one.
    std::optional<HttpSocketRequest> request;
};

enum class SessionEventType {
    CONNECTION, ///< Every server of the attempt has answered.
    DISCONNECTION,
    EMPTY,        ///< The central server lists no broadcast servers.
    UNAUTHORIZED, ///< The central server refused the credentials.
    SECURITY,     ///< The system refused the connection to the central server.
    ERROR,        ///< The central server could not be reached or understood.
    INITIAL,      ///< The first server has logged in and reported its version.
};

/// Only INITIAL and CONNECTION have lists. They share them: those of INITIAL grow as more servers answer.
struct SessionEvent {
    SessionEventType type;
    Session* session = nullptr;
    std::shared_ptr<const ServerList> successful;
    std::shared_ptr<const ServerList> notAuthorized;
    std::shared_ptr<const ServerList> errors;
};

enum class DeviceEventType { AVAILABLE, UNAVAILABLE };

struct DeviceEvent {
    DeviceEventType type;

    /// The cameras of one server, in the order of their ids.
    CameraList devices;
};

} // namespace tavio
