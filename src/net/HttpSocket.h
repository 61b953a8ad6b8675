#pragma once

#include "base/Lifetime.h"
#include "net/HttpReplyParser.h"
#include "net/HttpSocketRequest.h"
#include "platform/Clock.h"
#include "platform/Network.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavio {

namespace HttpMethod {
constexpr auto GET = "GET";
constexpr auto POST = "POST";
constexpr auto DELETE = "DELETE";
} // namespace HttpMethod

/// What a client stands on: the connections, and the clock that its idle limit goes by.
struct Transport {
    Network& network;
    Clock& clock;
};

/// An HTTP/1.1 client that makes one request at a time over a connection that it keeps open.
///
/// Every `load` that is accepted ends in exactly one callback, from the event loop, unless it is abandoned. A
/// callback may load again, or destroy the client. No status is judged: each complete reply goes to `onData`.
/// A request of which no byte has arrived for `IDLE_LIMIT` fails as a broken connection would, however slowly
/// the bytes of a reply come. The time that its connection waits for a descriptor does not count.
///
/// While it has no request in flight, its connection is idle: it may be closed to make room for others, and
/// opens again with the next request.
class HttpSocket : public Owner {
public:
    using DataCallback = std::function<void(const HttpSocketRequest&)>;
    using ErrorCallback = std::function<void(const QString&)>;

    static constexpr int DEFAULT_PORT = 80;
    static constexpr std::chrono::milliseconds IDLE_LIMIT = 10s;

    /// To be bound before its first `load`.
    explicit HttpSocket(const Transport& transport);
    HttpSocket(const Transport& transport, const QString& host, int port = DEFAULT_PORT);
    virtual ~HttpSocket() = default;

    /// Closes the connection, if there is one, and opens a new one.
    void bind(const QString& host, int port = DEFAULT_PORT);

    /// Requests a path that is encoded already. Does nothing while a request is in flight.
    virtual void load(const QString& path);

    /// Gives up the request in flight without a callback, and closes the connection.
    void abandon();

    const QString& get_host() const { return _host; }
    int get_port() const { return _port; }

    /// The path of the latest request.
    const QString& get_url() const { return _url; }

    bool get_isLoading() const { return _isLoading; }
    bool get_connected() const { return _isConnected; }

    /// Whether the request in flight has gone out, so that the server may be acting on it.
    bool get_hasSent() const { return _isLoading && _isConnected; }

    /// Whether the request in flight listens late, past its idle limit (`lateListening`).
    bool get_isGivenUp() const { return _isLoading && _isGivenUp; }

    /// Whether the reply to the request in flight has begun to come.
    bool get_isReplying() const { return _isLoading && _parser.hasBegun(); }

    /// What it serves, which sets the turn of its connections when descriptors are short. It holds for every
    /// connection that it opens.
    Lane get_lane() const { return _lane; }
    void set_lane(Lane lane);

    /// When the request in flight last heard from its connection: its latest byte, or else its start.
    Clock::TimePoint get_lastProgress() const { return _lastProgress; }

    /// Whether it serves what is on screen: its connections then wait for a descriptor before the others, and
    /// are not closed to make room for them between its requests.
    bool get_isUrgent() const { return _lane == Lane::SCREEN; }
    void set_isUrgent(bool isUrgent) { set_lane(isUrgent ? Lane::SCREEN : Lane::SESSION); }

    QString method = HttpMethod::GET;

    /// The session cookie: sent with every request, and replaced by every reply that sets it.
    std::optional<QString> wsid;

    /// The session that the cookie stands for, where one is given. Once it has ended, nothing more is
    /// written: a request that comes later, or was still waiting for its connection, fails instead.
    std::shared_ptr<const Lifetime> session;

    /// Sent with every request.
    HttpHeaders headers;

    /// The most body that a reply may have, for the use that it is put to (`HttpReplyParser`). One that says
    /// or shows that it has more fails before its body is read; with `HttpReplyParser::HEAD_ONLY`, a reply
    /// ends with its headers, and its connection closes unless it announced no body.
    qsizetype bodyLimit = HttpReplyParser::MAX_BODY_SIZE;

    /// A request that needs no answer, such as a logout, is done once it has gone out: its connection may
    /// then be closed to make room, which ends it in `onData` with no reply (status -1).
    bool needsAnswer = true;

    /// How long a request that has gone out listens on once its idle limit has passed. Meanwhile it is given
    /// up on (`onGivenUp`), but it keeps its connection, and a reply that comes still goes to `onData`; when
    /// nothing comes, it fails at the end.
    std::chrono::milliseconds lateListening{};

    DataCallback onData;

    /// Called at the idle limit of a request that listens late, with the failure that it stands for.
    ErrorCallback onGivenUp;

    /// Called once the request in flight has been written, within that call.
    std::function<void()> onSent;

    /// Also called when the connection breaks between requests.
    ErrorCallback onError;
    ErrorCallback onSecurityError;

protected:
    virtual void dispatchData(const HttpSocketRequest& reply);
    void dispatchError(const QString& text) const;
    void dispatchSecurityError() const;

private:
    void connect();
    void disconnect();
    bool hasLostSession() const { return session && session->hasEnded(); }
    void refuse();
    void requestUrl();
    void endUnanswered();
    bool isStray(QIODevice& input) const;
    void complete();

    void onSocketDialing();
    void onSocketConnected();
    void onSocketData();
    void onSocketClose();
    void onSocketIOError(const QString& text);
    void onSocketSecurityError();

    void watchIdleness();
    void checkIdlenessIn(std::chrono::milliseconds delay);
    void checkIdleness();

    Transport _transport;
    QString _host;
    int _port = DEFAULT_PORT;
    QString _url;
    bool _isLoading = false;
    Clock::TimePoint _lastProgress;
    bool _isWatchingIdleness = false;
    bool _isGivenUp = false;
    Lane _lane = Lane::SESSION;
    Lifetime _refusal;

    std::unique_ptr<TcpSocket> _socket;
    bool _isConnected = false;
    bool _hasServedReply = false;
    HttpReplyParser _parser;
};

} // namespace tavio
