#include "broadcast/Server.h"

#include "base/Json.h"
#include "base/URLHelper.h"
#include "broadcast/DeviceTree.h"
#include "broadcast/ServerLoader.h"
#include "platform/Crypto.h"

#include <utility>

namespace tavio {

namespace {

enum class LoginOutcome { ACCEPTED, REFUSED, NOT_FOUND, FAILED };

LoginOutcome judgeLogin(const HttpSocketRequest& reply)
{
    if (reply.status == HttpStatus::NOT_FOUND)
        return LoginOutcome::NOT_FOUND;
    if (reply.status == HttpStatus::UNAUTHORIZED || reply.status == HttpStatus::FORBIDDEN
        || reply.headers.value("Location") == u"/notauthorized.html")
        return LoginOutcome::REFUSED;
    return reply.status >= HttpStatus::BAD_REQUEST ? LoginOutcome::FAILED : LoginOutcome::ACCEPTED;
}

} // namespace

Server::Server(RequestPool& requests, std::shared_ptr<ServerInfo> info)
    : _requests(requests)
    , _access(std::make_shared<ServerAccess>())
{
    _access->info = std::move(info);
}

std::shared_ptr<ICancelable> Server::connect()
{
    const auto self = shared_from_this();
    const ServerInfo& info = *get_info();
    if (!Network::isValidPort(info.port)) {
        failLogin(std::nullopt);
        return nullptr;
    }

    QString path = URLHelper::addVar(LOGIN, "u", URLHelper::encodeComponent(info.username));
    path = URLHelper::addVar(path, "p", md5Hex(info.password));
    auto client = std::make_unique<HttpSocket>(_requests.get_transport(), info.host, info.port);
    client->set_lane(Lane::LOGIN);
    client->lateListening = LATE_LOGIN_LISTENING;
    client->bodyLimit = HttpReplyParser::HEAD_ONLY; // Its answer is in its status and headers.
    return send(std::move(client), path, ServerLoader::Closing::UNLESS_SENT,
                {.onSuccess = std::bind_front(&Server::handleLoginReply, self),
                 .onError = [self](const QString&) { self->failLogin(std::nullopt); },
                 .onLateReply = std::bind_front(&Server::undoLogin, self)});
}

std::shared_ptr<ICancelable> Server::getVersion()
{
    const auto self = shared_from_this();
    return requestData(
        URLHelper::addVar(API, COMMAND, CMD_VERSION), std::bind_front(&Server::handleVersion, self),
        [self](const QString&) { self->onVersion.dispatch(self->event(ServerEventType::ERROR)); },
        VERSION_SIZE);
}

std::shared_ptr<ICancelable> Server::loadDevices()
{
    const auto self = shared_from_this();
    return send(
        _access->openClient(_requests.get_transport()), URLHelper::addVar(API, COMMAND, CMD_DEVICE_TREE),
        ServerLoader::Closing::ALWAYS,
        {.onSuccess = std::bind_front(&Server::handleDeviceTree, self), .onError = [self](const QString&) {
             self->onDevicesError.dispatch(self->event(ServerEventType::ERROR));
         }});
}

/// A logout goes out whatever is cancelled: the server must not keep the session.
std::shared_ptr<ICancelable> Server::disconnect()
{
    const auto self = shared_from_this();
    _isLoggingOut = true;
    _access->session->end();
    return send(logoutClient(_access->wsid), URLHelper::addVar(LOGOUT, "x", "y"),
                ServerLoader::Closing::NEVER,
                {.onSuccess = [self](const HttpSocketRequest&) { self->handleLogout(); },
                 .onError = [self](const QString&) { self->failLogout(); }});
}

std::shared_ptr<ICancelable> Server::requestData(const QString& path, BodyCallback onBody,
                                                 HttpSocket::ErrorCallback onFailure, qsizetype bodyLimit)
{
    auto onReply = [onBody = std::move(onBody)](const HttpSocketRequest& reply) {
        if (onBody)
            onBody(reply.data);
    };
    auto client = _access->openClient(_requests.get_transport());
    client->bodyLimit = bodyLimit;
    return send(std::move(client), path, ServerLoader::Closing::ALWAYS,
                {.onSuccess = std::move(onReply), .onError = std::move(onFailure)});
}

/// Nothing goes out for an operation that has been cancelled.
std::shared_ptr<ICancelable> Server::send(std::unique_ptr<HttpSocket> client, const QString& path,
                                          ServerLoader::Closing closing, ServerLoader::Outcome outcome)
{
    auto loader = std::make_shared<ServerLoader>(_requests, *client, closing, std::move(outcome));
    const auto operation = closing == ServerLoader::Closing::NEVER ? nullptr : _operation.lock();
    if (operation && operation->get_isCanceled()) {
        loader->cancel();
        return loader;
    }
    _requests.send(std::move(client), u'/' + path);
    if (operation)
        operation->add(loader);
    return loader;
}

ServerEvent Server::event(ServerEventType type, const QString& message,
                          const std::optional<HttpSocketRequest>& reply)
{
    return {type, shared_from_this(), message, reply};
}

void Server::handleLoginReply(const HttpSocketRequest& reply)
{
    switch (judgeLogin(reply)) {
    case LoginOutcome::NOT_FOUND: {
        const ServerEvent notFound = event(ServerEventType::ERROR, "Server not found!", reply);
        onError.dispatch(notFound);
        onConnection.dispatch(notFound);
        break;
    }
    case LoginOutcome::REFUSED:
        _isConnected = false;
        onError.dispatch(event(ServerEventType::NOT_AUTHORIZED, "Not authorized", reply));
        onConnection.dispatch(event(ServerEventType::NOT_AUTHORIZED, {}, reply));
        break;
    case LoginOutcome::FAILED:
        failLogin(reply);
        break;
    case LoginOutcome::ACCEPTED:
        _access->wsid = reply.socket->wsid;
        _access->session = std::make_shared<Lifetime>();
        _isConnected = true;
        onLogin.dispatch(shared_from_this());
        onConnection.dispatch(event(ServerEventType::LOGIN, {}, reply));
        break;
    }
}

/// The server holds a session for a login that nobody wants any more, so the session is ended at once,
/// without a word.
void Server::undoLogin(const HttpSocketRequest& reply)
{
    if (judgeLogin(reply) != LoginOutcome::ACCEPTED || !reply.socket->wsid)
        return;
    _requests.send(logoutClient(reply.socket->wsid), u'/' + URLHelper::addVar(LOGOUT, "x", "y"));
}

std::unique_ptr<HttpSocket> Server::logoutClient(const std::optional<QString>& wsid) const
{
    auto client = _access->openClient(_requests.get_transport());
    client->session.reset(); // It is the one request that may carry the cookie once the session has ended.
    client->wsid = wsid;
    client->needsAnswer = false;
    client->set_lane(Lane::LOGOUT);
    client->bodyLimit = HttpReplyParser::HEAD_ONLY;
    return client;
}

void Server::failLogin(const std::optional<HttpSocketRequest>& reply)
{
    _isConnected = false;
    const ServerEvent failure = event(ServerEventType::ERROR, {}, reply);
    onError.dispatch(failure);
    onConnection.dispatch(failure);
}

void Server::handleVersion(const QByteArray& body)
{
    const QJsonValue json = parseJson(body).value_or(QJsonValue::Null);
    if (json.isNull()) {
        onVersion.dispatch(event(ServerEventType::ERROR));
        return;
    }
    _access->version.set_string(jsonText(json[u"reply"]));
    onVersion.dispatch(event(ServerEventType::VERSION));
}

/// A tree that comes with a failed status is not taken for the server's word.
void Server::handleDeviceTree(const HttpSocketRequest& reply)
{
    _devices.clear();
    if (reply.status < HttpStatus::BAD_REQUEST && readDeviceTree(reply.data, _access, _devices))
        onDevices.dispatch(shared_from_this());
    else
        onDevicesError.dispatch(event(ServerEventType::ERROR, {}, reply));
}

void Server::handleLogout()
{
    _isConnected = false;
    _isLoggingOut = false;
    onLogout.dispatch(shared_from_this());
    onDisconnection.dispatch(event(ServerEventType::LOGOUT));
}

void Server::failLogout()
{
    _isLoggingOut = false;
    onError.dispatch(event(ServerEventType::ERROR));
    onDisconnection.dispatch(event(ServerEventType::ERROR));
}

} // namespace tavio
