#pragma once

#include "base/Lifetime.h"
#include "platform/Clock.h"
#include "platform/Descriptors.h"
#include "platform/Network.h"

#include <algorithm>
#include <cstddef>
#include <list>
#include <memory>

namespace tavio {

/// Bounds the connections by the one thing that they use up: the descriptors that the process may hold.
///
/// Each connection counts from its connect to its close, whether it has an answer yet or not. Beside them the
/// budget keeps room for what the app itself opens, so that no save, snapshot, thread or window fails for
/// lack of a descriptor. Only when the budget is spent does a connection wait: those that serve the screen
/// first, then the others, each in the order asked. One that carries no request is closed first to make room,
/// and one that waits with no request takes no turn until it has one. With the usual limits nothing waits.
class DescriptorBudget final : public Network, public Owner {
public:
    /// Room for what the app opens beside its connections and what it holds already, which is counted again
    /// close to the limit: a save (the store, its draft and its folder, the key file and its draft), a
    /// snapshot and its folder, the threads that the decoder and Qt start, each with its wake-up descriptor,
    /// a second launch's connection, the plug-ins and fonts that Qt loads on the way. From the server list to
    /// a grid of pictures, a snapshot shared to the gallery, a second launch and a save, the app came to hold
    /// 13 more than at its start.
    static constexpr std::size_t RESERVE = 64;

    /// Under a small limit the reserve is this share of it, so that connections still fit; a third holds
    /// those 13 from a limit of 39 up.
    static constexpr std::size_t RESERVE_SHARE = 3;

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
    std::size_t waitingCount() const { return _urgent.size() + _waiting.size(); }

private:
    class Socket;
    using Queue = std::list<Socket*>;

    /// Connects those that wait, as far as the budget goes, and closes idle ones to make room for them.
    void admit();
    bool hasRoom();
    bool closeAnIdleOne();
    void watchTheWait();

    /// Puts the socket in the one list that its state asks for, if any.
    void file(Socket& socket);
    void release(Socket& socket);
    void forget(Socket& socket);

    Network& _network;
    Clock& _clock;
    const Descriptors& _descriptors;
    std::size_t _openCount = 0;

    /// As last counted. It is counted again whenever the budget is close to spent.
    std::size_t _heldBesides;

    Queue _urgent;  ///< Waiting, to serve the screen.
    Queue _waiting; ///< Waiting, for anything else.
    Queue _idle;    ///< Open with no request, and free to close: the one idle the longest first.
    Lifetime _retry;
    bool _isRetryDue = false;
};

} // namespace tavio
