/*
 * Logs in to one saved server and, when that answers 404, fetches a list of servers and logs in to
 * those instead. Both ways lead to an Attempt, which sorts the servers into successful, refused
 * and failed as their answers arrive, and reports CONNECTION once the three lists together account
 * for all of them. One handle runs through the steps of an operation, and isActive is asked before
 * each dispatch, so a cancel silences what is still under way. A listener may destroy the session
 * during a dispatch, so code that goes on afterwards asks a Watch first.
 */
#include "broadcast/Session.h"

#include "base/Json.h"
#include "base/NumberUtils.h"
#include "broadcast/ServerLoader.h"
#include "net/HttpDigest.h"

#include <QHostAddress>
#include <QJsonArray>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

namespace tavio {

namespace {

/// Where a listed server is, as far as that shows without a look-up: a host name knows no letter case, and
/// the loopback address goes by a name too.
std::pair<QString, int> endpointOf(const QString& host, int port)
{
    const QString name = host.toLower();
    const bool isLoopback = name == u"localhost" || QHostAddress(name) == QHostAddress::LocalHost;
    return {isLoopback ? QString("localhost") : name, port};
}

} // namespace

/// The logins of one attempt, and how those that are over have ended.
struct Session::Attempt {
    Attempt(std::shared_ptr<SessionRequest> request, std::size_t count)
        : handle(std::move(request))
        , serverCount(count)
    {
    }

    bool isComplete() const
    {
        // A server whose login is still open, or whose version has not come yet, is in none of the
        // lists. When handleDeviceFailure moves one from successful to errors, the sum stays the
        // same.
        return successful->size() + notAuthorized->size() + errors->size() == serverCount;
    }

    SessionEvent event(SessionEventType eventType, Session* session) const
    {
        return {eventType, session, successful, notAuthorized, errors};
    }

    std::shared_ptr<SessionRequest> handle;
    std::size_t serverCount;
    std::shared_ptr<ServerList> successful = std::make_shared<ServerList>();
    std::shared_ptr<ServerList> notAuthorized = std::make_shared<ServerList>();
    std::shared_ptr<ServerList> errors = std::make_shared<ServerList>();
};

Session::Session(RequestPool& requests, std::shared_ptr<ServerInfo> info)
    : info(std::move(info))
    , _requests(requests)
{
}

Session::~Session()
{
    // Callers and pending callbacks may hold the handles longer than the session lives, so they
    // are cancelled here.
    cancelAll();
}

std::shared_ptr<ICancelable> Session::connect()
{
    auto handle = getHandler();
    _isConnecting = true;
    const auto server = std::make_shared<Server>(_requests, info);
    // The listener and the handle are in place before the login starts, because its result may
    // come before connect returns.
    server->onConnection.addOnce(this, std::bind_front(&Session::handleFirstLogin, this, handle));
    server->tieTo(handle);
    server->connect();
    return handle;
}

// handleFirstLogin passes its own handle on, so that cancelling the first connect also stops the
// request for the list. Without one the call counts as an operation of its own.
std::shared_ptr<ICancelable> Session::connectAsCentralServer(std::shared_ptr<SessionRequest> handle)
{
    if (!handle)
        handle = getHandler();
    const auto reporter = [&](SessionEventType failure) {
        return tiedTo(this, [this, handle, failure](const QString&) { report(*handle, {failure, this}); });
    };

    auto client = std::make_unique<HttpDigest>(_requests.get_transport(), info->host, info->port,
                                               info->username, info->password);
    // The loader sets its callbacks on the client, so it is made before the client moves into the
    // pool. The move passes on only the pointer, and the loader's reference to the client still
    // holds.
    auto loader = std::make_shared<ServerLoader>(
        _requests, *client, ServerLoader::Closing::ALWAYS,
        ServerLoader::Outcome{.onSuccess =
                                  tiedTo(this, std::bind_front(&Session::handleServerList, this, handle)),
                              .onError = reporter(SessionEventType::ERROR),
                              .onSecurityError = reporter(SessionEventType::SECURITY)});
    _requests.send(std::move(client), QString("/") + BROADCAST_SERVERS);
    handle->add(std::move(loader));
    return handle;
}

// The new attempt replaces the one in _attempt. The device listeners of an older attempt hold it
// weakly, so they fall silent once no pending login or version answer keeps it.
std::shared_ptr<ICancelable> Session::connectToServers(std::shared_ptr<SessionRequest> handle)
{
    if (!handle)
        handle = getHandler();
    // A copy: a login may fail at once, and a listener then do anything to the session.
    startLogins(_attempt = std::make_shared<Attempt>(handle, _servers.size()),
                std::make_shared<const ServerList>(_servers), 0);
    return handle;
}

/// Each event-loop turn starts the next few logins, so that a list of thousands leaves room for the user's
/// touches between them. No login waits for the answer of another, and none starts once the attempt is
/// cancelled.
void Session::startLogins(const std::shared_ptr<Attempt>& attempt,
                          const std::shared_ptr<const ServerList>& servers, std::size_t first)
{
    const Watch session(this);
    // A list of 60 servers takes three turns: 0 to 24, 25 to 49 and 50 to 59.
    const std::size_t end = std::min(first + LOGINS_A_TURN, servers->size());
    for (std::size_t index = first; index < end && session.isAlive() && isActive(*attempt->handle); ++index) {
        const auto& server = (*servers)[index];
        server->onConnection.addOnce(this, std::bind_front(&Session::handleLogin, this, attempt));
        server->tieTo(attempt->handle);
        server->connect();
    }
    // The callback takes the copied list along, so later turns go through the same servers even if
    // _servers has been replaced by then.
    if (session.isAlive() && end < servers->size() && isActive(*attempt->handle))
        _requests.get_transport().clock.after(
            this, 0ms, [this, attempt, servers, end] { startLogins(attempt, servers, end); });
}

std::shared_ptr<ICancelable> Session::disconnect()
{
    auto handle = getHandler();
    _isConnecting = true;
    if (!_isEnabled)
        return handle;

    // Only the servers that are logged in, and once: the others would refuse it.
    ServerList loggedIn;
    std::ranges::copy_if(_servers, std::back_inserter(loggedIn), [](const auto& server) {
        return server->get_isConnected() && !server->get_isLoggingOut();
    });
    // The listeners share one counter. With three servers it goes from 3 to 0, and only the last
    // answer dispatches the signal. With no server logged in, nothing is dispatched.
    const auto unanswered = std::make_shared<std::size_t>(loggedIn.size());
    for (const auto& server : loggedIn) {
        server->onDisconnection.addOnce(this, [this, handle, unanswered] {
            if (--*unanswered == 0 && isActive(*handle))
                onDisconnection.dispatch(this);
        });
        handle->add(server->disconnect());
    }
    return handle;
}

void Session::disable()
{
    cancelAll();
    _isEnabled = false;
}

void Session::cancelAll()
{
    // The list ends up empty, so a second call finds no handle left to cancel.
    for (; !_handlers.empty(); _handlers.pop_back())
        _handlers.back()->cancel();
    onConnection.removeAll();
    onDisconnection.removeAll();
    onDeviceEvent.removeAll();
    onServerConnection.removeAll();
}

void Session::add(std::shared_ptr<Server> server)
{
    if (std::ranges::find(_servers, server) == _servers.end())
        _servers.push_back(std::move(server));
}

std::shared_ptr<SessionRequest> Session::getHandler()
{
    return _handlers.emplace_back(std::make_shared<SessionRequest>());
}

void Session::report(const SessionRequest& handle, const SessionEvent& event) const
{
    if (isActive(handle))
        onConnection.dispatch(event);
}

void Session::handleFirstLogin(const std::shared_ptr<SessionRequest>& handle, const ServerEvent& result)
{
    if (handle->get_isCanceled())
        return;

    _devices.clear();
    if (result.request && result.request->status == HttpStatus::NOT_FOUND) {
        type = SessionType::CENTRAL;
        connectAsCentralServer(handle);
    } else {
        type = SessionType::BROADCAST;
        _servers = {result.server};
        // The one login is already over, so its result goes straight to handleLogin; startLogins
        // would log in again.
        handleLogin(_attempt = std::make_shared<Attempt>(handle, 1), result);
    }
}

void Session::handleServerList(const std::shared_ptr<SessionRequest>& handle, const HttpSocketRequest& reply)
{
    if (!isActive(*handle))
        return;

    // A 204 has no body to parse and counts as an empty list. A 401 is told apart before parsing,
    // as its body need not be JSON.
    const bool hasList = reply.status != HttpStatus::NO_CONTENT;
    if (reply.status == HttpStatus::UNAUTHORIZED)
        report(*handle, {SessionEventType::UNAUTHORIZED, this});
    else if (hasList && !readServerList(reply.data))
        report(*handle, {SessionEventType::ERROR, this});
    else if (!hasList || _servers.empty())
        report(*handle, {SessionEventType::EMPTY, this});
    else
        connectToServers(handle);
}

// Gives false for a body that is no JSON, which leaves _servers as it was. It also does so for an
// entry without a url or a missing array, but by then the old servers are gone and the entries
// read so far may stand in their place.
bool Session::readServerList(const QByteArray& body)
{
    const auto json = parseJson(body);
    if (!json)
        return false;

    _servers.clear();
    std::set<std::pair<QString, int>> endpoints;
    // A missing key turns into an empty array for the loop, so the isArray at the end is what
    // tells a missing list from an empty one.
    const QJsonValue entries = (*json)[u"broadcast_servers"];
    for (const QJsonValue entry : entries.toArray()) {
        const auto url = jsonText(entry[u"url"]);
        if (!url)
            return false;
        const QString host = url->section(u':', 0, 0);
        const int port = NumberUtils::leadingInteger(url->section(u':', 1, 1));
        // A server listed twice would be logged in to twice, and its cameras would take each other's places.
        if (!endpoints.insert(endpointOf(host, port)).second)
            continue;
        // The list is read for urls only; the login data is that of the central server.
        auto record = std::make_shared<ServerInfo>(host, host, port, info->username, info->password);
        _servers.push_back(std::make_shared<Server>(_requests, std::move(record)));
    }
    return entries.isArray();
}

void Session::handleLogin(const std::shared_ptr<Attempt>& attempt, const ServerEvent& result)
{
    // Only a failure settles the server here. A success still waits for the version, and
    // handleVersion then puts the server in a list.
    if (result.type != ServerEventType::LOGIN) {
        const bool isRefused = result.type == ServerEventType::NOT_AUTHORIZED;
        (isRefused ? attempt->notAuthorized : attempt->errors)->push_back(result.server);
        reportIfComplete(*attempt);
    } else if (isActive(*attempt->handle)) {
        result.server->onVersion.addOnce(this, std::bind_front(&Session::handleVersion, this, attempt));
        result.server->getVersion();
    }
}

void Session::handleVersion(const std::shared_ptr<Attempt>& attempt, const ServerEvent& result)
{
    if (result.type != ServerEventType::VERSION) {
        attempt->errors->push_back(result.server);
        reportIfComplete(*attempt);
        return;
    }

    attempt->successful->push_back(result.server);
    // Both device listeners are added before the dispatches below, because whoever hears
    // onServerConnection asks for the device tree, and its answer must find them in place.
    result.server->onDevices.add(this, std::bind_front(&Session::handleDevices, this, attempt->handle));
    // A server's listeners must not keep the attempt, which keeps the server.
    result.server->onDevicesError.add(
        this, std::bind_front(&Session::handleDeviceFailure, this, std::weak_ptr(attempt)));

    const Watch session(this);
    // With three servers that all succeed, the first version gives INITIAL and LOGIN, the second
    // LOGIN, and the third LOGIN and CONNECTION.
    if (attempt->successful->size() == 1)
        report(*attempt->handle, attempt->event(SessionEventType::INITIAL, this));
    if (session.isAlive() && isActive(*attempt->handle))
        onServerConnection.dispatch({ServerEventType::LOGIN, result.server});
    if (session.isAlive())
        reportIfComplete(*attempt);
}

void Session::handleDevices(const std::shared_ptr<SessionRequest>& handle,
                            const std::shared_ptr<Server>& server)
{
    // The session's own collection is filled first, so that a listener of the event already finds
    // the new cameras there.
    for (const auto& vms : server->get_devices().get_servers())
        _devices.add(vms);
    if (isActive(*handle))
        onDeviceEvent.dispatch({DeviceEventType::AVAILABLE, server->get_devices().getCameras()});
}

/// A server that cannot list its cameras is of no use: it counts as one whose login failed. When it was the
/// last hope, the result says so, and whoever hears it ends the session and the login with it.
void Session::handleDeviceFailure(const std::weak_ptr<Attempt>& weakAttempt, const ServerEvent& failure)
{
    const auto attempt = weakAttempt.lock();
    // The erase is test and removal in one: a server that is not among the successful ones, such
    // as one that has failed before, is not counted again.
    if (!attempt || !isActive(*attempt->handle) || std::erase(*attempt->successful, failure.server) == 0)
        return;
    attempt->errors->push_back(failure.server);
    // Say one of two servers was refused and this was the other: the lists then hold 0, 1 and 1,
    // which is complete without a success, so CONNECTION is reported. Otherwise only this server
    // is logged out.
    if (attempt->isComplete() && attempt->successful->empty())
        report(*attempt->handle, attempt->event(SessionEventType::CONNECTION, this));
    else
        failure.server->disconnect();
}

void Session::reportIfComplete(const Attempt& attempt)
{
    if (attempt.isComplete())
        report(*attempt.handle, attempt.event(SessionEventType::CONNECTION, this));
}

} // namespace tavio
