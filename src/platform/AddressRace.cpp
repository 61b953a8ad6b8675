#include "platform/AddressRace.h"

#include <QBuffer>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavio {

namespace {

/// One of the first family, then one of the other, and so on, each family in the resolver's order.
QList<QHostAddress> interleaved(const QList<QHostAddress>& addresses)
{
    QList<QHostAddress> first;
    QList<QHostAddress> other;
    for (const QHostAddress& address : addresses)
        (address.protocol() == addresses.front().protocol() ? first : other).append(address);
    QList<QHostAddress> order;
    for (qsizetype index = 0; index < std::max(first.size(), other.size()); ++index) {
        if (index < first.size())
            order.append(first.at(index));
        if (index < other.size())
            order.append(other.at(index));
    }
    return order;
}

} // namespace

/// Stands for the connection while its attempts race, and then passes on what the winner tells.
class AddressRace::Socket final : public TcpSocket, public Owner {
public:
    Socket(AddressRace& race, const QString& host, int port)
        : _race(race)
        , _port(port)
    {
        race._resolver.resolve(host, this,
                               [this](const QList<QHostAddress>& addresses) { start(addresses); });
    }

    void write(const QByteArray& bytes) override
    {
        if (_hasWinner)
            _attempts.front()->write(bytes);
    }

    QIODevice& input() override { return _hasWinner ? _attempts.front()->input() : _nothing; }

    /// A look-up counts as time that the connection takes, and so does an attempt that dials.
    bool isWaiting() const override
    {
        return !_attempts.empty()
               && std::ranges::all_of(_attempts, [](const auto& attempt) { return attempt->isWaiting(); });
    }

    void setIdle(bool isIdle) override
    {
        _isIdle = isIdle;
        for (const auto& attempt : _attempts)
            attempt->setIdle(isIdle);
    }

    void setLane(Lane lane) override
    {
        _lane = lane;
        for (const auto& attempt : _attempts)
            attempt->setLane(lane);
    }

private:
    void start(const QList<QHostAddress>& addresses)
    {
        if (addresses.isEmpty()) {
            onError.dispatch("Host not found");
            return;
        }
        _addresses = interleaved(addresses);
        dialTheNext();
    }

    /// The network beneath learns at once what the connection serves, since that sets its turn.
    void dialTheNext()
    {
        TcpSocket& attempt =
            *_attempts.emplace_back(_race._network.connect(_addresses.takeFirst().toString(), _port));
        attempt.setRacing(_attempts.size() > 1);
        attempt.setIdle(_isIdle);
        attempt.setLane(_lane);
        attempt.onDialing.add(this, [this, &attempt] { handleDialing(attempt); });
        attempt.onConnected.add(this, [this, &attempt] { handleConnected(attempt); });
        attempt.onData.add(onData);
        attempt.onClose.add(this, [this] { endTheRace(), onClose.dispatch(); });
        attempt.onError.add(this, [this, &attempt](const QString& text) { handleError(attempt, text); });
        attempt.onSecurityError.add(this, [this] { endTheRace(), onSecurityError.dispatch(); });
        _delay.renew();
        if (!attempt.isWaiting())
            timeTheNewest();
    }

    /// The delay runs while the newest attempt dials. One that the network put off waits again, and starts
    /// its delay anew when it dials.
    void timeTheNewest()
    {
        if (_addresses.isEmpty())
            return;
        _race._clock.after(_delay, ATTEMPT_DELAY, [this] {
            if (!_attempts.back()->isWaiting())
                dialTheNext();
        });
    }

    void handleDialing(const TcpSocket& attempt)
    {
        const bool wasWaiting = std::ranges::all_of(_attempts, [&attempt](const auto& other) {
            return other.get() == &attempt || other->isWaiting();
        });
        if (!_hasWinner && &attempt == _attempts.back().get())
            timeTheNewest();
        if (wasWaiting)
            onDialing.dispatch();
    }

    void handleConnected(const TcpSocket& attempt)
    {
        if (!_hasWinner) {
            _hasWinner = true;
            _addresses.clear();
            _delay.renew();
            std::erase_if(_attempts, [&attempt](const auto& other) { return other.get() != &attempt; });
            _attempts.front()->setRacing(false);
        }
        onConnected.dispatch();
    }

    /// A failure of the winner is the connection's own; one of an attempt makes way for the next address.
    void handleError(const TcpSocket& attempt, const QString& text)
    {
        if (!_hasWinner) {
            std::erase_if(_attempts, [&attempt](const auto& other) { return other.get() == &attempt; });
            if (!_addresses.isEmpty()) {
                dialTheNext();
                return;
            }
            if (!_attempts.empty())
                return;
        }
        onError.dispatch(text);
    }

    /// A close for room, or a refusal, ends every attempt, as it would the one connection.
    void endTheRace()
    {
        if (_hasWinner)
            return;
        _addresses.clear();
        _delay.renew();
        _attempts.clear();
    }

    AddressRace& _race;
    int _port;
    bool _isIdle = false;
    Lane _lane = Lane::SESSION;

    /// Those still to be dialled, in turn.
    QList<QHostAddress> _addresses;

    /// In the order dialled. Once one has connected, it is the only one.
    std::vector<std::unique_ptr<TcpSocket>> _attempts;
    bool _hasWinner = false;
    Lifetime _delay;
    QBuffer _nothing;
};

AddressRace::AddressRace(Network& network, Resolver& resolver, Clock& clock)
    : _network(network)
    , _resolver(resolver)
    , _clock(clock)
{
}

std::unique_ptr<TcpSocket> AddressRace::connect(const QString& host, int port)
{
    if (!QHostAddress(host).isNull())
        return _network.connect(host, port);
    return std::make_unique<Socket>(*this, host, port);
}

} // namespace tavio
