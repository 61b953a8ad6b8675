#include "platform/DescriptorBudget.h"

#include <QBuffer>

#include <functional>
#include <numeric>
#include <ranges>
#include <utility>

namespace tavio {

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

    /// One that was closed for room and has a request again waits for a descriptor anew.
    void setIdle(bool isIdle) override
    {
        this->isIdle = isIdle;
        if (!isIdle && std::exchange(_isClosedForRoom, false)) {
            _closeNotice.renew();
            state = State::WAITING;
        }
        _budget.keepToTheShare(*this);
    }

    void setLane(Lane lane) override { _budget.changeLane(*this, lane); }
    void setRacing(bool isRacing) override { _budget.changeRacing(*this, isRacing); }

    /// The wait has ended within somebody else's call: the notices must come from the event loop.
    void openLater()
    {
        _budget._clock.after(_dialing, 0ms, [this] {
            open();
            onDialing.dispatch();
        });
    }

    void open()
    {
        isConnected = false;
        dialingSince = _budget._clock.now();
        ++turns;
        _socket = _budget._network.connect(_host, _port);
        _socket->onConnected.add(this, [this] {
            isConnected = true;
            _budget.file(*this);
            onConnected.dispatch();
        });
        _socket->onData.add(onData);
        _socket->onClose.add(this, [this] { _budget.release(*this), onClose.dispatch(); });
        _socket->onError.add(this,
                             [this](const QString& text) { _budget.release(*this), onError.dispatch(text); });
        _socket->onSecurityError.add(this, [this] { _budget.release(*this), onSecurityError.dispatch(); });
    }

    /// Its owner hears of it as of a server's close, unless it asks again first.
    void closeForRoom()
    {
        _dialing.renew();
        _socket.reset();
        _isClosedForRoom = true;
        _budget._clock.after(_closeNotice, 0ms, [this] {
            _isClosedForRoom = false;
            onClose.dispatch();
        });
    }

    /// Nothing can make room for it: its owner hears of it as of a connection that could not be made.
    void failForLackOfRoom()
    {
        _budget._clock.after(_closeNotice, 0ms, [this] { onError.dispatch("Too many open files"); });
    }

    /// It has sent nothing yet, so its owner need not know: it only waits again.
    void putOff()
    {
        _dialing.renew();
        _socket.reset();
        state = State::WAITING;
    }

    State state = State::WAITING;
    Lane lane = Lane::SESSION;
    bool isIdle = false;
    bool isConnected = false;

    /// It waited so long that it went before a lane ahead of its own, and is not put off again.
    bool isOverdue = false;

    /// It holds one of the places beyond the budget, so that putting it off would make no room.
    bool isBeyond = false;

    /// It is dialled beside another attempt of its connection, and counts apart from its lane.
    bool isRacing = false;
    Clock::TimePoint waitingSince;
    Clock::TimePoint dialingSince;

    /// How often it has started to connect.
    int turns = 0;

    /// The list that it stands in, if any, and its place there.
    Queue* list = nullptr;
    Queue::iterator place;

private:
    DescriptorBudget& _budget;
    QString _host;
    int _port;
    std::unique_ptr<TcpSocket> _socket;
    QBuffer _nothing;
    bool _isClosedForRoom = false;
    Lifetime _closeNotice;
    Lifetime _dialing;
};

DescriptorBudget::DescriptorBudget(Network& network, Clock& clock, const Descriptors& descriptors)
    : _network(network)
    , _clock(clock)
    , _descriptors(descriptors)
    , _heldBesides(descriptors.heldBesidesConnections())
{
}

DescriptorBudget::~DescriptorBudget() = default;

std::size_t DescriptorBudget::waitingCount() const
{
    return std::accumulate(_waiting.begin(), _waiting.end(), std::size_t{0},
                           [](std::size_t count, const Queue& lane) { return count + lane.size(); });
}

/// One that cannot connect now makes no room yet: its owner tells at once whether it has a request and what
/// it serves, and only that sets its turn.
std::unique_ptr<TcpSocket> DescriptorBudget::connect(const QString& host, int port)
{
    auto socket = std::make_unique<Socket>(*this, host, port);
    if (waitingCount() == 0 && (hasRoom() || mayGoBeyond(*socket))) {
        socket->isBeyond = !hasRoom();
        markOpen(*socket);
        socket->open();
    } else {
        file(*socket);
        watchTheWait();
    }
    return socket;
}

void DescriptorBudget::admit()
{
    while (admitOne()) {
    }
    watchTheWait();
}

/// The first in turn that finds room goes. One that finds none holds no other back: a logout may still go
/// beyond the budget, and a login in a place of the logins' own.
bool DescriptorBudget::admitOne()
{
    const std::vector<Turn> turns = turnsInOrder();
    for (const auto& [socket, isOverdue] : turns) {
        if (!findRoomFor(*socket, isOverdue))
            continue;
        socket->isBeyond = !hasRoom();
        markOpen(*socket);
        socket->isOverdue = isOverdue;
        _lastTurns.at(static_cast<std::size_t>(socket->lane)) = _clock.now();
        file(*socket);
        socket->openLater();
        return true;
    }
    if (turns.empty() || _openCount > 0)
        return false;
    // The app's own files hold every place: no close of a connection can free one.
    Socket& first = *turns.front().socket;
    first.state = Socket::State::CLOSED;
    file(first);
    first.failForLackOfRoom();
    return true;
}

/// Lane by lane; but a lane whose front has waited `LONGEST_WAIT` since it came or since the lane's last
/// turn, whichever is later, has a turn before the lanes ahead of it, the one that has waited the longest
/// first.
std::vector<DescriptorBudget::Turn> DescriptorBudget::turnsInOrder() const
{
    std::vector<std::pair<Clock::TimePoint, Socket*>> overdue;
    std::vector<Turn> turns;
    for (std::size_t lane = 0; lane < LANES; ++lane) {
        if (_waiting.at(lane).empty())
            continue;
        Socket* front = _waiting.at(lane).front();
        const auto since = std::max(front->waitingSince, _lastTurns.at(lane));
        if (!turns.empty() && _clock.now() - since >= LONGEST_WAIT)
            overdue.emplace_back(since, front);
        else
            turns.push_back({front, false});
    }
    std::ranges::sort(overdue, std::greater{}, &std::pair<Clock::TimePoint, Socket*>::first);
    for (Socket* front : overdue | std::views::values)
        turns.insert(turns.begin(), {front, true});
    return turns;
}

/// What the app holds beside its connections is counted again only close to the limit, where it matters.
std::size_t DescriptorBudget::inUse()
{
    const std::size_t limit = _descriptors.limit();
    if (_heldBesides + _openCount + 2 * reserveFor(limit) >= limit)
        _heldBesides = _descriptors.heldBesidesConnections();
    return _heldBesides + _openCount;
}

std::size_t DescriptorBudget::places()
{
    const std::size_t limit = _descriptors.limit();
    const std::size_t others = inUse() - _openCount + reserveFor(limit);
    return limit > others ? limit - others : 0;
}

bool DescriptorBudget::hasRoom()
{
    const std::size_t limit = _descriptors.limit();
    return inUse() + reserveFor(limit) < limit;
}

/// Closing a connection may free no place where more are open than the budget has: one beyond it, or files
/// that the app has opened meanwhile.
bool DescriptorBudget::findRoomFor(const Socket& next, bool isOverdue)
{
    if (next.lane == Lane::LOGIN && loginsAtWork() >= loginShare())
        return endALoginsFirstTurn(next) && (hasRoom() || mayGoBeyond(next));
    while (!hasRoom()) {
        if (!makeRoom(next, isOverdue))
            return mayGoBeyond(next);
    }
    return true;
}

/// One that has waited too long for the screen takes the place of a camera, which waits for the next.
bool DescriptorBudget::makeRoom(const Socket& next, bool isOverdue)
{
    const bool mayCloseTheScreens = next.lane == Lane::SCREEN || next.lane == Lane::LOGOUT || isOverdue;
    if (closeAnIdleOne(mayCloseTheScreens))
        return true;
    return next.lane == Lane::LOGIN ? endALoginsFirstTurn(next) : putOffADialingLogin();
}

bool DescriptorBudget::closeAnIdleOne(bool mayCloseTheScreens)
{
    Queue& idle = _idle.empty() && mayCloseTheScreens ? _idleOnScreen : _idle;
    if (idle.empty())
        return false;
    Socket& oldest = *idle.front();
    markShut(oldest);
    file(oldest);
    oldest.closeForRoom();
    return true;
}

/// The one that started last has come the shortest way. One beyond the budget holds no place to give.
bool DescriptorBudget::putOffADialingLogin()
{
    const auto reversed = _dialingLogins | std::views::reverse;
    const auto found = std::ranges::find_if(reversed, [](const Socket* login) { return !login->isBeyond; });
    if (found == reversed.end())
        return false;
    Socket& newest = **found;
    markShut(newest);
    newest.putOff();
    file(newest, true);
    return true;
}

/// A host that drops connections would hold its place for a whole idle limit, while servers that answer wait.
/// A login gives its place up once, so that a slow one still connects on its next turn.
bool DescriptorBudget::endALoginsFirstTurn(const Socket& next)
{
    if (next.turns > 0)
        return false;
    const auto longDialing = std::ranges::find_if(_dialingLogins, [this](const Socket* login) {
        return login->turns == 1 && _clock.now() - login->dialingSince >= LONGEST_WAIT;
    });
    if (longDialing == _dialingLogins.end())
        return false;
    Socket& login = **longDialing;
    markShut(login);
    login.putOff();
    file(login);
    return true;
}

/// So that no request waits for ever, one connection of the screen or the session may always be open; so that
/// a session is ended even where every place is held by requests that must keep theirs, one logout; so that
/// the servers of a list are logged in to at any limit, one login; and so that a host's silent address does
/// not keep the next from being tried, one attempt beside another. None takes the last `SPARE`.
bool DescriptorBudget::mayGoBeyond(const Socket& next)
{
    const auto lane = static_cast<std::size_t>(next.lane);
    const bool isFirst = next.isRacing ? _openRacing == 0
                         : lane == SCREENS || lane == SESSIONS
                             ? _openByLane.at(SCREENS) + _openByLane.at(SESSIONS) == 0
                             : _openByLane.at(lane) == 0;
    return isFirst && inUse() + SPARE < _descriptors.limit();
}

/// A connection that carries no request holds no share: it is closed for room like any other.
std::size_t DescriptorBudget::loginsAtWork() const
{
    const auto idle = std::ranges::count_if(
        _idle, [](const Socket* socket) { return socket->lane == Lane::LOGIN && !socket->isRacing; });
    return _openByLane.at(LOGINS) - static_cast<std::size_t>(idle);
}

/// Half the places that the budget has, and one at the least, which may lie beyond it.
std::size_t DescriptorBudget::loginShare()
{
    return std::max<std::size_t>(1, places() / 2);
}

void DescriptorBudget::changeLane(Socket& socket, Lane lane)
{
    countOpen(socket, false);
    socket.lane = lane;
    countOpen(socket, true);
    keepToTheShare(socket);
}

void DescriptorBudget::changeRacing(Socket& socket, bool isRacing)
{
    countOpen(socket, false);
    socket.isRacing = isRacing;
    countOpen(socket, true);
    file(socket);
    admit();
}

/// Counts an open one in with those of its kind, or out.
void DescriptorBudget::countOpen(const Socket& socket, bool isIn)
{
    if (socket.state != Socket::State::OPEN)
        return;
    std::size_t& count =
        socket.isRacing ? _openRacing : _openByLane.at(static_cast<std::size_t>(socket.lane));
    isIn ? ++count : --count;
}

/// A connection opens at once where there is room, before its owner tells what it serves and whether it has a
/// request. A login beyond the logins' share that has asked nothing yet then waits for its turn as those
/// after it do.
void DescriptorBudget::keepToTheShare(Socket& socket)
{
    file(socket);
    if (socket.state == Socket::State::OPEN && socket.lane == Lane::LOGIN && !socket.isIdle
        && !socket.isConnected && loginsAtWork() > loginShare()) {
        markShut(socket);
        socket.putOff();
        socket.turns = 0;
        file(socket);
    }
    admit();
}

/// Whatever waits looks again now and then, since only the app's own files may have closed meanwhile.
void DescriptorBudget::watchTheWait()
{
    if (waitingCount() == 0) {
        _retry.renew();
        _isRetryDue = false;
        return;
    }
    if (std::exchange(_isRetryDue, true))
        return;
    _clock.after(_retry, RETRY_INTERVAL, [this] {
        _isRetryDue = false;
        admit();
    });
}

void DescriptorBudget::file(Socket& socket, bool isFirst)
{
    Queue* target = nullptr;
    if (socket.state == Socket::State::WAITING && !socket.isIdle) {
        target = &_waiting.at(static_cast<std::size_t>(socket.lane));
        if (socket.list != target)
            socket.waitingSince = _clock.now();
    } else if (socket.state == Socket::State::OPEN && socket.isIdle)
        target = socket.lane == Lane::SCREEN ? &_idleOnScreen : &_idle;
    else if (socket.state == Socket::State::OPEN && !socket.isConnected && socket.lane == Lane::LOGIN
             && !socket.isOverdue)
        target = &_dialingLogins;
    if (socket.list == target)
        return;
    if (socket.list)
        socket.list->erase(socket.place);
    socket.list = target;
    if (target)
        socket.place = target->insert(isFirst ? target->begin() : target->end(), &socket);
}

/// Its descriptor is closed: the next one may have it.
void DescriptorBudget::release(Socket& socket)
{
    if (socket.state != Socket::State::OPEN)
        return;
    markShut(socket);
    file(socket);
    admit();
}

void DescriptorBudget::markOpen(Socket& socket)
{
    socket.state = Socket::State::OPEN;
    ++_openCount;
    countOpen(socket, true);
}

void DescriptorBudget::markShut(Socket& socket)
{
    countOpen(socket, false);
    socket.state = Socket::State::CLOSED;
    --_openCount;
}

void DescriptorBudget::forget(Socket& socket)
{
    if (socket.state == Socket::State::OPEN) {
        release(socket);
        return;
    }
    socket.state = Socket::State::CLOSED;
    file(socket);
}

} // namespace tavio
