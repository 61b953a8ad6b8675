#pragma once

#include "base/Throttle.h"
#include "platform/Clock.h"
#include "platform/Network.h"

#include <cstddef>
#include <memory>

namespace tavio {

/// Bounds what costs a descriptor and has no answer yet: at most a number of attempts to connect are under
/// way at once, and the others wait their turn in the order asked. A connection that is made, fails or is
/// dropped gives its turn to the next one. What has connected is never held up, so no server's slowness
/// keeps another waiting, however many there are.
class ConnectLimit final : public Network, public Owner {
public:
    static constexpr std::size_t DEFAULT_LIMIT = 200;

    ConnectLimit(Network& network, Clock& clock, std::size_t limit = DEFAULT_LIMIT);

    /// A socket that has to wait tells so (`TcpSocket::isWaiting`), and `onDialing` when its turn comes.
    std::unique_ptr<TcpSocket> connect(const QString& host, int port) override;

    /// From now on no connection waits: on the way out, every logout goes at once.
    void lift();

    std::size_t connectingCount() const { return _turns.runningCount(); }
    std::size_t waitingCount() const { return _turns.waitingCount(); }

private:
    class Socket;

    Network& _network;
    Clock& _clock;
    Throttle _turns;
};

} // namespace tavio
