#include "demo_server/HttpServer.h"

#include <QRegularExpression>

#include <microhttpd.h>
#include <netinet/in.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace tavio::demo {

namespace {

constexpr unsigned NONCE_LIFETIME_S = 300;
constexpr unsigned NONCE_SLOTS = 8191;

using Response = std::unique_ptr<MHD_Response, decltype(&MHD_destroy_response)>;

Response toResponse(const Reply& reply)
{
    // The response shares the body's bytes until they are sent.
    auto* body = new QByteArray(reply.body);
    Response response(MHD_create_response_from_buffer_with_free_callback_cls(
                          body->size(), const_cast<char*>(body->constData()),
                          [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, body),
                      MHD_destroy_response);
    if (!reply.contentType.isEmpty())
        MHD_add_response_header(response.get(), "Content-Type", qUtf8Printable(reply.contentType));
    for (const auto& [name, value] : reply.headers)
        MHD_add_response_header(response.get(), qUtf8Printable(name), qUtf8Printable(value));
    return response;
}

/// libmicrohttpd makes one nonce a second for a realm and path, and takes the second client that answers it
/// for a replay. So each connection is challenged in a realm of its own.
QByteArray realmFor(int connection)
{
    return "Tavio demo, challenge " + QByteArray::number(connection);
}

QByteArray answeredRealm(const Request& request)
{
    return realmFor(
        QRegularExpression(R"(realm="[^"\d]*(\d+))").match(request.authorization).captured(1).toInt());
}

MHD_Result send(MHD_Connection* connection, const Request& request, const Reply& reply)
{
    if (reply.digestCredentials) {
        const auto& [user, password] = *reply.digestCredentials;
        const int verdict =
            MHD_digest_auth_check2(connection, answeredRealm(request).constData(), qUtf8Printable(user),
                                   qUtf8Printable(password), NONCE_LIFETIME_S, MHD_DIGEST_ALG_MD5);
        if (verdict != MHD_YES) {
            const Response challenge = toResponse(Reply::statusPage(MHD_HTTP_UNAUTHORIZED));
            return MHD_queue_auth_fail_response2(connection, realmFor(request.connection).constData(), "demo",
                                                 challenge.get(), verdict == MHD_INVALID_NONCE,
                                                 MHD_DIGEST_ALG_MD5);
        }
    }
    return MHD_queue_response(connection, reply.status, toResponse(reply).get());
}

} // namespace

/// What libmicrohttpd calls. Each connection carries the request that it is reading.
struct HttpServer::Callbacks {
    static void onConnection(void* context, MHD_Connection*, void** request,
                             MHD_ConnectionNotificationCode code)
    {
        auto& server = *static_cast<HttpServer*>(context);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            *request = new Request{.connection = ++server._acceptedConnections};
            ++server._openConnections;
        } else {
            delete static_cast<Request*>(*request);
            --server._openConnections;
        }
    }

    static Request& requestOn(MHD_Connection* connection)
    {
        return *static_cast<Request*>(
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
    }

    static void* onTarget(void*, const char* target, MHD_Connection* connection)
    {
        Request& request = requestOn(connection);
        request = {.target = target, .connection = request.connection};
        return nullptr;
    }

    /// Called for the headers, for each piece of the body, and at the end. An earlier reply would cost the
    /// connection.
    static MHD_Result onProgress(void* context, MHD_Connection* connection, const char*, const char* method,
                                 const char*, const char* body, size_t* bodySize, void**)
    {
        Request& request = requestOn(connection);
        if (request.method.isEmpty()) {
            request.method = method;
            request.host = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Host");
            request.authorization = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Authorization");
            if (const char* cookie = MHD_lookup_connection_value(connection, MHD_COOKIE_KIND, "WSID"))
                request.cookie = cookie;
            return MHD_YES;
        }
        if (*bodySize > 0) {
            request.body.append(body, std::exchange(*bodySize, 0));
            return MHD_YES;
        }

        auto& server = *static_cast<HttpServer*>(context);
        const Fault fault = server.admit(request);
        const bool isActedOn = fault != Fault::DROP && fault != Fault::SERVER_ERROR;
        const int socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
        const auto reply = spoil(isActedOn ? server.answer(request) : Reply(), fault, socket);
        return reply ? send(connection, request, *reply) : MHD_NO;
    }
};

HttpServer::HttpServer(int port, bool recordsRequests)
    : _port(port)
    , _recordsRequests(recordsRequests)
{
}

bool HttpServer::start()
{
    if (_daemon)
        return true;

    _isStopping = false;
    sockaddr_in loopback{
        .sin_family = AF_INET, .sin_port = htons(_port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // clang-format off
    _daemon = MHD_start_daemon(
        MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_ITC,
        _port, nullptr, nullptr, &Callbacks::onProgress, this,
        MHD_OPTION_SOCK_ADDR, &loopback,
        MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::onConnection, this,
        MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::onTarget, nullptr,
        MHD_OPTION_DIGEST_AUTH_RANDOM, static_cast<size_t>(_nonceSecret.size()), _nonceSecret.constData(),
        MHD_OPTION_NONCE_NC_SIZE, NONCE_SLOTS,
        MHD_OPTION_END);
    // clang-format on
    if (_daemon)
        _port = MHD_get_daemon_info(_daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    return isListening();
}

void HttpServer::stop()
{
    if (!_daemon)
        return;

    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
    }
    _released.notify_all();
    MHD_stop_daemon(std::exchange(_daemon, nullptr));
}

QString HttpServer::address() const
{
    return QString("%1:%2").arg(HOST).arg(_port);
}

std::vector<Request> HttpServer::requests(const QString& text) const
{
    const std::scoped_lock lock(_mutex);
    std::vector<Request> found;
    std::ranges::copy_if(_requests, std::back_inserter(found),
                         [&](const Request& request) { return request.target.contains(text); });
    return found;
}

void HttpServer::clearRequests()
{
    const std::scoped_lock lock(_mutex);
    _requests.clear();
}

void HttpServer::holdBack(const QString& text)
{
    const std::scoped_lock lock(_mutex);
    _heldText = text;
    _released.notify_all();
}

void HttpServer::release()
{
    const std::scoped_lock lock(_mutex);
    _heldText.reset();
    _released.notify_all();
}

void HttpServer::misbehave(FaultPlan plan)
{
    const std::scoped_lock lock(_mutex);
    _faultPlan = std::move(plan);
}

Fault HttpServer::admit(const Request& request)
{
    std::unique_lock lock(_mutex);
    if (_recordsRequests)
        _requests.push_back(request);
    _released.wait(lock, [&] { return _isStopping || !_heldText || !request.target.contains(*_heldText); });
    if (_isStopping)
        return Fault::DROP;
    return _faultPlan ? _faultPlan(request) : Fault::NONE;
}

} // namespace tavio::demo
