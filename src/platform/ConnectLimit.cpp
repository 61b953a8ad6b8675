/*
 * Gives the caller a socket at once and dials the real connection only when a Throttle grants it a
 * turn. `connect` queues a callback that reaches the socket under a Watch; `takeTurn` keeps the
 * turn's `done`, which is called when the connection is made, closes or fails, or when the socket
 * is destroyed. Events of the real connection are passed on through the socket's own signals.
 */
#include "platform/ConnectLimit.h"

#include <QBuffer>

#include <limits>
#include <utility>

namespace tavio {

/// Stands for the connection until its turn comes, and then passes on what the real one tells.
class ConnectLimit::Socket final : public TcpSocket, public Owner {
public:
    Socket(ConnectLimit& limit, QString host, int port)
        : _limit(limit)
        , _host(std::move(host))
        , _port(port)
    {
    }

    ~Socket() override { endTurn(); }

    void write(const QByteArray& bytes) override
    {
        if (_socket)
            _socket->write(bytes);
    }

    QIODevice& input() override { return _socket ? _socket->input() : _nothing; }

    bool isWaiting() const override { return !_socket; }

    /// A turn that comes later starts from the event loop, as the notices must.
    void takeTurn(Throttle::Done done)
    {
        _done = std::move(done);
        // Within `connect` the caller has no socket to listen on yet, so a turn granted there
        // dials directly and without `onDialing`.
        if (_isBeingMade) {
            start();
            return;
        }
        _limit._clock.after(this, 0ms, [this] {
            start();
            onDialing.dispatch();
        });
    }

    void markMade() { _isBeingMade = false; }

private:
    void start()
    {
        _socket = _limit._network.connect(_host, _port);
        _socket->onConnected.add(this, [this] { endTurn(), onConnected.dispatch(); });
        _socket->onData.add(onData);
        _socket->onClose.add(this, [this] { endTurn(), onClose.dispatch(); });
        _socket->onError.add(this, [this](const QString& text) { endTurn(), onError.dispatch(text); });
        _socket->onSecurityError.add(this, [this] { endTurn(), onSecurityError.dispatch(); });
    }

    void endTurn()
    {
        // Emptied before the call, so a connection that ends its turn on connecting and closes
        // later gives it back once. Before a turn has come there is nothing to call.
        if (const auto done = std::exchange(_done, nullptr))
            done();
    }

    ConnectLimit& _limit;
    QString _host;
    int _port;
    bool _isBeingMade = true;
    std::unique_ptr<TcpSocket> _socket;
    Throttle::Done _done;
    QBuffer _nothing;
};

ConnectLimit::ConnectLimit(Network& network, Clock& clock, std::size_t limit)
    : _network(network)
    , _clock(clock)
    , _turns(limit)
{
}

void ConnectLimit::lift()
{
    _turns.setLimit(std::numeric_limits<std::size_t>::max());
}

std::unique_ptr<TcpSocket> ConnectLimit::connect(const QString& host, int port)
{
    auto socket = std::make_unique<Socket>(*this, host, port);
    // The owner may drop the socket while it waits; the turn then passes straight on instead of
    // touching a dead target.
    _turns.add([target = socket.get(), watch = Watch(socket.get())](Throttle::Done done) {
        if (watch.isAlive())
            target->takeTurn(std::move(done));
        else
            done();
    });
    socket->markMade();
    return socket;
}

} // namespace tavio
