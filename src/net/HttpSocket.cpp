#include "net/HttpSocket.h"

#include <QByteArray>

#include <utility>

namespace tavio {

namespace {

/// A line break in what a server or a user chose would start a header, or a request, of its own.
QByteArray wireLine(QString text)
{
    return text.remove(u'\r').remove(u'\n').toUtf8() + "\r\n";
}

/// Calls a copy, since the callback may replace itself or destroy the client.
template <typename Callback>
void call(Callback callback, const auto& argument) // NOLINT(performance-unnecessary-value-param)
{
    if (callback)
        callback(argument);
}

QString silence()
{
    return QString("The server has not answered for %1 s").arg(HttpSocket::IDLE_LIMIT / 1s);
}

} // namespace

HttpSocket::HttpSocket(const Transport& transport)
    : _transport(transport)
{
}

HttpSocket::HttpSocket(const Transport& transport, const QString& host, int port)
    : _transport(transport)
{
    bind(host, port);
}

void HttpSocket::bind(const QString& host, int port)
{
    _host = host;
    _port = port;
    connect();
}

void HttpSocket::load(const QString& path)
{
    if (_isLoading)
        return;
    _isLoading = true;
    _url = path;
    watchIdleness();
    if (hasLostSession()) {
        refuse();
        return;
    }
    if (!_socket) {
        connect();
        return;
    }
    _socket->setIdle(false);
    if (_socket->isWaiting()) {
        // Closed to make room while it was idle, the connection opens again, and the request waits for it.
        _isConnected = false;
        _hasServedReply = false;
    } else if (_isConnected) {
        requestUrl();
    }
}

void HttpSocket::abandon()
{
    _refusal.renew();
    disconnect();
    _isLoading = false;
}

void HttpSocket::set_lane(Lane lane)
{
    _lane = lane;
    if (_socket)
        _socket->setLane(lane);
}

void HttpSocket::dispatchData(const HttpSocketRequest& reply)
{
    call(onData, reply);
}

void HttpSocket::dispatchError(const QString& text) const
{
    call(onError, text);
}

void HttpSocket::dispatchSecurityError() const
{
    call(onSecurityError, "Security Error");
}

void HttpSocket::connect()
{
    disconnect();
    _socket = _transport.network.connect(_host, _port);
    _socket->setIdle(!_isLoading);
    _socket->setLane(_lane);
    _socket->onDialing.add(this, &HttpSocket::onSocketDialing);
    _socket->onConnected.add(this, &HttpSocket::onSocketConnected);
    _socket->onData.add(this, &HttpSocket::onSocketData);
    _socket->onClose.add(this, &HttpSocket::onSocketClose);
    _socket->onError.add(this, &HttpSocket::onSocketIOError);
    _socket->onSecurityError.add(this, &HttpSocket::onSocketSecurityError);
}

void HttpSocket::disconnect()
{
    _socket.reset();
    _isConnected = false;
    _hasServedReply = false;
    _parser = {};
}

/// A server must not hear a cookie again once its session has been logged out of, even in a request that was
/// made before. The request still ends in its one callback.
void HttpSocket::refuse()
{
    disconnect();
    _transport.clock.after(_refusal, 0ms, [this] { onSocketIOError("The session has ended"); });
}

void HttpSocket::requestUrl()
{
    if (hasLostSession()) {
        refuse();
        return;
    }
    QByteArray request = wireLine(method + u' ' + _url + " HTTP/1.1");
    request += wireLine("Host: " + _host + u':' + QString::number(_port));
    request += wireLine("Connection: Keep-alive");
    if (wsid)
        request += wireLine("Cookie: WSID=" + *wsid);
    for (const auto& [name, value] : headers)
        request += wireLine(name + ": " + value);
    _parser = HttpReplyParser(bodyLimit);
    _socket->write(request + "\r\n");
    if (!needsAnswer)
        _socket->setIdle(true);
    if (const auto sent = onSent)
        sent();
}

/// A request that needs no answer has lost its connection after it went out, as it may.
void HttpSocket::endUnanswered()
{
    disconnect();
    _isLoading = false;
    HttpSocketRequest reply;
    reply.socket = this;
    dispatchData(reply);
}

/// Whether the input belongs to no request: nothing was asked, or it is a late tail of the previous reply.
bool HttpSocket::isStray(QIODevice& input) const
{
    constexpr QByteArrayView REPLY_START = "HTTP/";
    if (!_isLoading)
        return true;
    return _hasServedReply && !_parser.hasBegun() && !REPLY_START.startsWith(input.peek(REPLY_START.size()));
}

void HttpSocket::complete()
{
    HttpSocketRequest reply = _parser.reply();
    reply.socket = this;
    if (_parser.wsid())
        wsid = _parser.wsid();

    _isLoading = false;
    _hasServedReply = true;

    // What follows a reply of unknown length, or overruns a known one, or the body that was left unread, must
    // not become the next reply.
    if (!_parser.isWhole() || _socket->input().bytesAvailable() > 0)
        disconnect();
    _parser = {};
    const Watch client(this);
    dispatchData(reply);
    if (client.isAlive() && _socket && !_isLoading)
        _socket->setIdle(true);
}

/// The time that a connection waited for its turn is nobody's silence.
void HttpSocket::onSocketDialing()
{
    _lastProgress = _transport.clock.now();
}

void HttpSocket::onSocketConnected()
{
    _isConnected = true;
    if (_isLoading)
        requestUrl();
}

void HttpSocket::onSocketData()
{
    _lastProgress = _transport.clock.now();
    QIODevice& input = _socket->input();
    if (isStray(input)) {
        onSocketClose();
        return;
    }
    switch (_parser.read(input)) {
    case HttpReplyParser::Progress::INCOMPLETE:
        break;
    case HttpReplyParser::Progress::COMPLETE:
        complete();
        break;
    case HttpReplyParser::Progress::OUT_OF_BOUNDS:
        onSocketIOError("The size of the reply is out of bounds");
        break;
    case HttpReplyParser::Progress::INVALID:
        onSocketIOError("The reply is not valid HTTP");
        break;
    }
}

void HttpSocket::onSocketClose()
{
    if (!_isLoading)
        disconnect();
    else if (!needsAnswer && _isConnected && !_parser.hasBegun())
        endUnanswered();
    else if (_hasServedReply && !_parser.hasBegun())
        connect(); // The server gave up an idle connection just as the request left: send it once more.
    else
        onSocketIOError("The server closed the connection");
}

void HttpSocket::onSocketIOError(const QString& text)
{
    disconnect();
    _isLoading = false;
    dispatchError(text);
}

void HttpSocket::onSocketSecurityError()
{
    disconnect();
    _isLoading = false;
    dispatchSecurityError();
}

/// One timer a request at most, however many pieces its reply arrives in.
void HttpSocket::watchIdleness()
{
    _lastProgress = _transport.clock.now();
    _isGivenUp = false;
    if (!_isWatchingIdleness)
        checkIdlenessIn(IDLE_LIMIT);
}

void HttpSocket::checkIdlenessIn(std::chrono::milliseconds delay)
{
    _isWatchingIdleness = true;
    _transport.clock.after(this, delay, [this] { checkIdleness(); });
}

void HttpSocket::checkIdleness()
{
    _isWatchingIdleness = false;
    if (!_isLoading)
        return;
    if (_socket && _socket->isWaiting())
        _lastProgress = _transport.clock.now();
    const auto limit = _isGivenUp ? IDLE_LIMIT + lateListening : IDLE_LIMIT;
    if (const auto idle = _transport.clock.now() - _lastProgress; idle < limit) {
        checkIdlenessIn(std::chrono::ceil<std::chrono::milliseconds>(limit - idle));
    } else if (!_isGivenUp && lateListening > 0s && get_hasSent()) {
        // Its connection is kept: only its answer brings what the server has started, such as a session.
        _isGivenUp = true;
        checkIdlenessIn(lateListening);
        call(onGivenUp, silence());
    } else {
        onSocketIOError(silence());
    }
}

} // namespace tavio
