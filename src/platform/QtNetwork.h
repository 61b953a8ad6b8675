#pragma once

#include "platform/Descriptors.h"
#include "platform/Network.h"

#include <QObject>

#include <cstddef>

namespace tavio {

/// TCP without delay, on which a link that dies ends in an error within about 20 seconds. An attempt to
/// connect that goes unanswered is left to the idle limit of the request that waits for it. It connects to
/// addresses only: host names are `AddressRace`'s.
class QtNetwork final : public Network, public Descriptors {
public:
    /// Raises the limit on open files to the most that the system allows, so that thousands of servers fit.
    QtNetwork();

    std::unique_ptr<TcpSocket> connect(const QString& host, int port) override;

    std::size_t limit() const override { return _limit; }

    /// Counts the process's open descriptors, which takes a moment for each.
    std::size_t heldBesidesConnections() const override;

private:
    /// The parent of the sockets, so that those which wait for their deletion go with the network.
    QObject _sockets;
    std::size_t _limit;
};

} // namespace tavio
