/*
 * Plays the servers' side of TCP connections in memory. `connect` gives the client a `Socket` and
 * keeps a `Connection` for the test, and the two point at each other until the client destroys its
 * socket. What the client writes arrives in `receive`, which records a request and looks for a
 * rule; without a reply from one, the request waits for `answer`. Connecting and served replies go
 * through timers on the manual clock, so nothing reaches the client until it advances, whereas
 * what the test does on a `Connection` arrives at once.
 */
#include "support/ScriptedNetwork.h"

#include <QBuffer>

#include <algorithm>
#include <stdexcept>

namespace tavio {

QByteArray httpReply(int status, const QByteArray& body, const QByteArrayList& headers)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    for (const QByteArray& header : headers)
        reply += header + "\r\n";
    return reply + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The client's end, owned by the client. Its `Connection` outlives it, and the destructor clears
// the pointer there, which is how `isOpen` knows.
class ScriptedNetwork::Socket final : public TcpSocket, public Owner {
public:
    Socket(ScriptedNetwork& network, Connection& connection)
        : _network(network)
        , _connection(connection)
        , _isWaiting(network.waitingHosts.contains(connection.host))
    {
        _connection._socket = this;
        // Unbuffered, because `deliver` replaces the bytes beneath the device.
        _input.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    ~Socket() override { _connection._socket = nullptr; }

    void write(const QByteArray& bytes) override { _network.receive(*this, _connection, bytes); }
    QIODevice& input() override { return _input; }
    bool isWaiting() const override { return _isWaiting; }
    void setLane(Lane lane) override
    {
        _connection.lane = lane;
        _connection.isUrgent = lane == Lane::SCREEN;
    }

    void deliver(const QByteArray& bytes)
    {
        // Keeps what the client has not read yet and drops the rest: with "ab" unread, "cd" makes
        // "abcd", read from the start.
        _input.buffer() = _input.readAll() + bytes;
        _input.seek(0);
        onData.dispatch();
    }

private:
    ScriptedNetwork& _network;
    Connection& _connection;
    bool _isWaiting;
    QBuffer _input;
};

void ScriptedNetwork::Connection::send(const QByteArray& bytes)
{
    // Without bytes there is no `onData`, so an empty reply marks its request as answered but
    // tells the client nothing.
    if (_socket && !bytes.isEmpty())
        _socket->deliver(bytes);
}

void ScriptedNetwork::Connection::close()
{
    // Tells the client, no more: the connection counts as open until the client lets go of its
    // socket.
    if (_socket)
        _socket->onClose.dispatch();
}

void ScriptedNetwork::Connection::fail(const QString& text)
{
    if (_socket)
        _socket->onError.dispatch(text);
}

void ScriptedNetwork::Connection::forbid()
{
    if (_socket)
        _socket->onSecurityError.dispatch();
}

std::optional<QString> ScriptedNetwork::Request::header(const QByteArray& name) const
{
    for (const QByteArray& line : bytes.split('\n')) {
        // Splitting at the line feed leaves a carriage return at the end, which `chopped` removes.
        // The name must match in case.
        if (line.startsWith(name + ": "))
            return QString::fromUtf8(line.sliced(name.size() + 2).chopped(1));
    }
    return std::nullopt;
}

ScriptedNetwork::ScriptedNetwork(ManualClock& clock)
    : _clock(clock)
{
}

std::unique_ptr<TcpSocket> ScriptedNetwork::connect(const QString& host, int port)
{
    // In a deque, adding at the end leaves references to the others valid. Sockets, requests and
    // timers hold such references.
    Connection& connection = _connections.emplace_back();
    connection.host = host;
    connection.port = port;
    connection.time = _clock.now();
    auto socket = std::make_unique<Socket>(*this, connection);
    const auto slow = slowHosts.find(host);
    // Rounded up, so that a slow host is not reached early: 1.5 ms becomes 2.
    const auto delay =
        slow == slowHosts.end() ? 0ms : std::chrono::ceil<std::chrono::milliseconds>(slow->second);
    // Even without a delay this waits for the clock, so the client has its socket and can listen
    // before it hears anything. The timer is tied to the socket, on which the use of `_socket`
    // below relies.
    _clock.after(socket.get(), delay, [this, &connection] {
        // Silent and unreachable hosts are looked up now, so a test can still change them after
        // the dial; waiting and slow ones were settled at the dial.
        if (silentHosts.contains(connection.host) || connection._socket->isWaiting())
            return;
        if (unreachableHosts.contains(connection.host) || !isValidPort(connection.port))
            connection.fail("Connection refused");
        else
            connection._socket->onConnected.dispatch();
    });
    return socket;
}

void ScriptedNetwork::serve(const QString& prefix, const QByteArray& reply)
{
    serve(prefix, [reply](const Request&) { return reply; });
}

void ScriptedNetwork::serve(const QString& prefix, Handler handler)
{
    // Put in front, because `receive` takes the first rule that fits.
    _rules.emplace(_rules.begin(), prefix, std::move(handler));
}

void ScriptedNetwork::hold(const QString& prefix)
{
    serve(prefix, [](const Request&) { return std::nullopt; });
}

void ScriptedNetwork::answer(const QString& prefix, const QByteArray& reply)
{
    // Connections due now are made first, as the request may depend on one. The flush at the end
    // delivers what the reply set off.
    flush();
    const auto waiting = std::ranges::find_if(_requests, [&](const Request& request) {
        return !request.isAnswered && request.connection.isOpen() && request.path.startsWith(prefix);
    });
    if (waiting == _requests.end())
        throw std::logic_error("No request waits for " + prefix.toStdString());
    // Set before the send, which runs the client's code: a request made there is added to the
    // deque, and that invalidates this iterator.
    waiting->isAnswered = true;
    waiting->connection.send(reply);
    flush();
}

void ScriptedNetwork::flush()
{
    // Moves no time, but runs the timers due now, and those that they add without a delay.
    _clock.advance(0s);
}

const std::deque<ScriptedNetwork::Request>& ScriptedNetwork::requests()
{
    flush();
    return _requests;
}

const ScriptedNetwork::Request& ScriptedNetwork::lastRequest()
{
    if (requests().empty())
        throw std::logic_error("No request was made");
    return _requests.back();
}

QStringList ScriptedNetwork::paths(const QString& prefix)
{
    QStringList found;
    for (const Request& request : requests()) {
        if (request.path.startsWith(prefix))
            found.append(request.path);
    }
    return found;
}

std::deque<ScriptedNetwork::Connection>& ScriptedNetwork::connections()
{
    flush();
    return _connections;
}

int ScriptedNetwork::openConnectionCount()
{
    return static_cast<int>(std::ranges::count_if(connections(), &Connection::isOpen));
}

void ScriptedNetwork::receive(Socket& socket, Connection& connection, const QByteArray& bytes)
{
    // The second word of the request line: "GET /login.dyn HTTP/1.1" gives "/login.dyn". Each
    // write is taken as one whole request.
    const QString path = QString::fromUtf8(bytes.split(' ').value(1));
    Request& request = _requests.emplace_back(Request{path, bytes, connection, _clock.now()});
    const auto rule =
        std::ranges::find_if(_rules, [&](const auto& entry) { return path.startsWith(entry.first); });
    if (const auto reply = rule == _rules.end() ? std::nullopt : rule->second(request)) {
        request.isAnswered = true;
        // Not sent from here, since the client is still inside its `write`. The request already
        // counts as answered, so `answer` passes it over.
        _clock.after(&socket, 0ms, [&connection, reply] { connection.send(*reply); });
    }
}

} // namespace tavio
