#pragma once

#include "platform/Clock.h"
#include "platform/Network.h"
#include "platform/Resolver.h"

#include <chrono>
#include <memory>

namespace tavio {

/// Connects to a host name's addresses as browsers do (RFC 8305), so that one that drops what is sent to it
/// holds no connection for its whole idle limit.
///
/// The addresses alternate between the families, beginning with that of the resolver's first. Once an attempt
/// has dialled for `ATTEMPT_DELAY` without connecting, the next is dialled beside it, and one that fails
/// starts the next at once. The first to connect wins and the others close; from then on its failures are its
/// own. Each attempt is a connection of the network beneath, and waits for a descriptor as any other does:
/// its delay runs only once it dials. A literal address, and a name with one address, connect as they would
/// there.
class AddressRace final : public Network {
public:
    /// How long an attempt has to connect before the next address is dialled beside it.
    static constexpr std::chrono::milliseconds ATTEMPT_DELAY = 250ms;

    AddressRace(Network& network, Resolver& resolver, Clock& clock);

    std::unique_ptr<TcpSocket> connect(const QString& host, int port) override;

private:
    class Socket;

    Network& _network;
    Resolver& _resolver;
    Clock& _clock;
};

} // namespace tavio
