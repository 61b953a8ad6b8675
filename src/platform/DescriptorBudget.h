#pragma once

#include "base/Lifetime.h"
#include "platform/Clock.h"
#include "platform/Descriptors.h"
#include "platform/Network.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <vector>

namespace tavio {

/// Bounds the connections by the one thing that they use up: the descriptors that the process may hold.
///
/// Each connection counts from its connect to its close, whether it has an answer yet or not. Beside them the
/// budget keeps room for what the app itself opens, so that no save, snapshot, thread or window fails for
/// lack of a descriptor. With the usual limits nothing waits. Only when the budget is spent does a connection
/// wait, lane by lane (`Lane`), each in the order asked, but however busy a lane is, each lane after it has a
/// turn at least every `LONGEST_WAIT`; one that waits with no request takes no turn until it has one, and one
/// that finds no room holds none of the others back. To make room, the one that has been idle the longest is
/// closed; a connection of the screen's lane only for another of that lane, where the limit is too small for
/// them all. Failing that, a login that is still connecting, and so has asked the server nothing yet, waits
/// again: at the head of its lane for what comes before it, and at its end for a login that has had no turn
/// yet, once it has had `LONGEST_WAIT` of its own. A request that has gone out and needs its answer keeps its
/// connection; since a login may wait long for its answer, the logins together hold half the places at the
/// most, so that the screen and the session always find room. One connection of those may always be open, one
/// logout and one login beside it, and one attempt dialled beside another of its connection, beyond the
/// budget if need be, so that no request waits for ever, a session is ended however the others hold on, the
/// servers of a list are logged in to at any limit, and a host's silent address does not keep the next from
/// being tried; but never in the last `SPARE`. Where even that leaves no room, what waits fails.
class DescriptorBudget final : public Network, public Owner {
public:
    /// Room for what the app opens beside its connections and what it holds already, which is counted again
    /// close to the limit: a save (the store, its draft and its folder, the key file and its draft), a
    /// snapshot and its folder, a second launch's connection, the Dropbox client's, and the plug-ins and
    /// fonts that Qt loads on the way. The app's threads hold theirs from the start: under X11 without a
    /// session bus, the app held 16 beside its connections at the server list and at a grid of six cameras
    /// alike.
    static constexpr std::size_t RESERVE = 64;

    /// Under a small limit the reserve is this share of it, so that connections still fit.
    static constexpr std::size_t RESERVE_SHARE = 3;

    /// What stays free whatever waits: a descriptor for each thread that Qt may still start, whose event loop
    /// takes one as it starts and aborts the process without: the Dropbox client's network thread, and the
    /// one that looks its host up. Qt's painting threads start with the display, and the app's own hold none.
    static constexpr std::size_t SPARE = 2;

    /// The longest that a lane waits for its turn behind those before it, which may ask without end, as the
    /// cameras on screen do where the limit is so small that they take every place; and the first turn of a
    /// login that is still connecting, before it gives its place to one that has had none.
    static constexpr std::chrono::milliseconds LONGEST_WAIT = 2s;

    /// How often those that wait look again, since nothing tells when the app's own files close.
    static constexpr std::chrono::milliseconds RETRY_INTERVAL = 1s;

    DescriptorBudget(Network& network, Clock& clock, const Descriptors& descriptors);
    ~DescriptorBudget();

    /// A connection that has to wait tells so (`TcpSocket::isWaiting`), and `onDialing` when it may go.
    std::unique_ptr<TcpSocket> connect(const QString& host, int port) override;

    /// What the budget keeps for the app's own files under a limit.
    static std::size_t reserveFor(std::size_t limit) { return std::min(RESERVE, limit / RESERVE_SHARE); }

    /// The connections that hold a descriptor, or are about to.
    std::size_t openCount() const { return _openCount; }

    /// Those that wait for a descriptor with a request to send.
    std::size_t waitingCount() const;

private:
    class Socket;
    using Queue = std::list<Socket*>;
    static constexpr std::size_t LANES = 4;
    static constexpr auto SCREENS = static_cast<std::size_t>(Lane::SCREEN);
    static constexpr auto SESSIONS = static_cast<std::size_t>(Lane::SESSION);
    static constexpr auto LOGINS = static_cast<std::size_t>(Lane::LOGIN);

    struct Turn {
        Socket* socket;

        /// It goes before a lane ahead of its own.
        bool isOverdue;
    };

    /// Connects those that wait, as far as the budget goes, and makes room for them.
    void admit();
    bool admitOne();
    std::vector<Turn> turnsInOrder() const;
    std::size_t inUse();
    bool hasRoom();

    /// The connections that fit in the budget.
    std::size_t places();
    bool findRoomFor(const Socket& next, bool isOverdue);
    bool makeRoom(const Socket& next, bool isOverdue);
    bool closeAnIdleOne(bool mayCloseTheScreens);
    bool putOffADialingLogin();
    bool endALoginsFirstTurn(const Socket& next);
    bool mayGoBeyond(const Socket& next);
    std::size_t loginsAtWork() const;
    std::size_t loginShare();
    void changeLane(Socket& socket, Lane lane);
    void keepToTheShare(Socket& socket);
    void changeRacing(Socket& socket, bool isRacing);
    void countOpen(const Socket& socket, bool isIn);
    void watchTheWait();

    void markOpen(Socket& socket);
    void markShut(Socket& socket);

    /// Puts the socket in the one list that its state asks for, if any, at its end or its head.
    void file(Socket& socket, bool isFirst = false);
    void release(Socket& socket);
    void forget(Socket& socket);

    Network& _network;
    Clock& _clock;
    const Descriptors& _descriptors;
    std::size_t _openCount = 0;
    std::array<std::size_t, LANES> _openByLane{}; ///< Those that hold a descriptor, or are about to, by lane.
    std::size_t _openRacing = 0; ///< The same, of attempts beside another, whatever their lane.

    /// As last counted. It is counted again whenever the budget is close to spent.
    std::size_t _heldBesides;

    std::array<Queue, LANES> _waiting; ///< Those that wait with a request, by lane.
    std::array<Clock::TimePoint, LANES> _lastTurns{};
    Queue _idle;          ///< Open with no request, the one idle the longest first.
    Queue _idleOnScreen;  ///< The same, of the screen's lane.
    Queue _dialingLogins; ///< Logins that have their descriptor, and are not connected yet.
    Lifetime _retry;
    bool _isRetryDue = false;
};

} // namespace tavio
