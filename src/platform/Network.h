#pragma once

#include "base/Signal.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace tavio {

/// One TCP client connection, closed when it is destroyed. Its notices come from the event loop, never from
/// within a call, and a listener may destroy it. After a close, an error or a refusal it is of no more use.
class TcpSocket {
public:
    virtual ~TcpSocket() = default;

    /// Sends at once. Only after `onConnected`.
    virtual void write(const QByteArray& bytes) = 0;

    /// The bytes that have arrived and are not read yet.
    virtual QIODevice& input() = 0;

    /// Whether it still waits for its turn to connect, while others are connecting.
    virtual bool isWaiting() const { return false; }

    /// The turn of one that waited has come: it is connecting now.
    Signal<> onDialing;

    Signal<> onConnected;
    Signal<> onData;

    /// The peer closed the connection.
    Signal<> onClose;

    /// The connection could not be made, or broke.
    Signal<QString> onError;

    /// The system does not let the app make this connection.
    Signal<> onSecurityError;
};

class Network {
public:
    static constexpr bool isValidPort(int port) { return port >= 0 && port <= 65535; }

    virtual ~Network() = default;

    /// Starts to connect. The socket must go before the network does.
    virtual std::unique_ptr<TcpSocket> connect(const QString& host, int port) = 0;
};

} // namespace tavio
