#include "platform/DescriptorBudget.h"

#include <QBuffer>

#include <utility>

namespace tavio {

namespace {

/// How soon those that wait try again when no connection of the app's is left to end and make room.
constexpr auto RETRY_INTERVAL = 1s;

} // namespace

/// Stands for the connection while it waits, and then passes on what the real one tells.
class DescriptorBudget::Socket final : public TcpSocket, public Owner {
public:
    enum class State { WAITING, OPEN, CLOSED };

    Socket(DescriptorBudget& budget, QString host, int port)
        : _budget(budget)
        , _host(std::move(host))
        , _port(port)
    {
    }

    ~Socket() override { _budget.forget(*this); }

    void write(const QByteArray& bytes) override
    {
        if (_socket)
            _socket->write(bytes);
    }

    QIODevice& input() override { return _socket ? _socket->input() : _nothing; }

    /// Until it dials, also once it has its place.
    bool isWaiting() const override { return !_socket && state != State::CLOSED; }
    void setIdle(bool isIdle) override { _budget.markIdle(*this, isIdle); }

    void open()
    {
        _socket = _budget._network.connect(_host, _port);
        _socket->onConnected.add(onConnected);
        _socket->onData.add(onData);
        _socket->onClose.add(this, [this] { _budget.release(*this), onClose.dispatch(); });
        _socket->onError.add(this,
                             [this](const QString& text) { _budget.release(*this), onError.dispatch(text); });
        _socket->onSecurityError.add(this, [this] { _budget.release(*this), onSecurityError.dispatch(); });
    }

    /// The wait has ended within somebody else's call: the notices must come from the event loop.
    void openLater()
    {
        _budget._clock.after(this, 0ms, [this] {
            open();
            onDialing.dispatch();
        });
    }

    /// Its owner hears of it as of a server's close.
    void closeForRoom()
    {
        _socket.reset();
        _budget._clock.after(this, 0ms, [this] { onClose.dispatch(); });
    }

    State state = State::WAITING;
    bool isIdle = false;

    /// Its place in the queue of those that wait, or of those that are idle.
    Queue::iterator place;

private:
    DescriptorBudget& _budget;
    QString _host;
    int _port;
    std::unique_ptr<TcpSocket> _socket;
    QBuffer _nothing;
};

DescriptorBudget::DescriptorBudget(Network& network, Clock& clock, const Descriptors& descriptors)
    : _network(network)
    , _clock(clock)
    , _descriptors(descriptors)
    , _heldBesides(descriptors.heldBesidesConnections())
{
}

DescriptorBudget::~DescriptorBudget() = default;

std::unique_ptr<TcpSocket> DescriptorBudget::connect(const QString& host, int port)
{
    auto socket = std::make_unique<Socket>(*this, host, port);
    if (_waiting.empty() && (hasRoom() || closeAnIdleOne())) {
        socket->state = Socket::State::OPEN;
        ++_openCount;
        socket->open();
    } else {
        socket->place = _waiting.insert(_waiting.end(), socket.get());
        if (_openCount == 0)
            retryLater();
    }
    return socket;
}

void DescriptorBudget::admit()
{
    while (!_waiting.empty() && (hasRoom() || closeAnIdleOne())) {
        Socket& next = *_waiting.front();
        _waiting.pop_front();
        next.state = Socket::State::OPEN;
        ++_openCount;
        next.openLater();
    }
    if (!_waiting.empty() && _openCount == 0)
        retryLater();
}

/// What the app holds beside its connections is counted again only close to the limit, where it matters.
bool DescriptorBudget::hasRoom()
{
    const std::size_t limit = _descriptors.limit();
    const auto used = [this] { return _heldBesides + _openCount + RESERVE; };
    if (used() + RESERVE >= limit)
        _heldBesides = _descriptors.heldBesidesConnections();
    return used() < limit;
}

bool DescriptorBudget::closeAnIdleOne()
{
    if (_idle.empty())
        return false;
    Socket& oldest = *_idle.front();
    uncount(oldest);
    oldest.closeForRoom();
    return true;
}

/// Only what the app holds beside its connections is left to shrink, and nothing tells when it does.
void DescriptorBudget::retryLater()
{
    _retry.renew();
    _clock.after(_retry, RETRY_INTERVAL, [this] { admit(); });
}

void DescriptorBudget::markIdle(Socket& socket, bool isIdle)
{
    if (socket.state != Socket::State::OPEN || socket.isIdle == isIdle)
        return;
    socket.isIdle = isIdle;
    if (!isIdle) {
        _idle.erase(socket.place);
        return;
    }
    socket.place = _idle.insert(_idle.end(), &socket);
    if (!_waiting.empty())
        admit();
}

/// Its descriptor is closed: the next one may have it.
void DescriptorBudget::release(Socket& socket)
{
    if (uncount(socket))
        admit();
}

bool DescriptorBudget::uncount(Socket& socket)
{
    if (socket.state != Socket::State::OPEN)
        return false;
    markIdle(socket, false);
    socket.state = Socket::State::CLOSED;
    --_openCount;
    return true;
}

void DescriptorBudget::forget(Socket& socket)
{
    if (socket.state == Socket::State::WAITING)
        _waiting.erase(socket.place);
    else
        release(socket);
}

} // namespace tavio
