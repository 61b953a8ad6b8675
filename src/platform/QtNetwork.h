#pragma once

#include "platform/Network.h"

#include <QObject>

namespace tavio {

/// TCP without delay, on which a link that dies ends in an error within about 20 seconds. An attempt to
/// connect that goes unanswered is left to the idle limit of the request that waits for it.
class QtNetwork final : public Network {
public:
    /// Raises the limit on open files to the most that the system allows, so that thousands of servers fit.
    QtNetwork();

    std::unique_ptr<TcpSocket> connect(const QString& host, int port) override;

private:
    /// The parent of the sockets, so that those which wait for their deletion go with the network.
    QObject _sockets;
};

} // namespace tavio
