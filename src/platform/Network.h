#pragma once

#include "base/Signal.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace tavio {

/// What a connection serves. Where descriptors are short, connections get them lane by lane, in this order.
enum class Lane {
    LOGOUT,  ///< The ends of sessions, which a server keeps otherwise.
    SCREEN,  ///< What the screen shows now: the pictures of the cameras on it.
    SESSION, ///< The rest of what the user asked for.
    LOGIN,   ///< The logins, of which a central server may list thousands, which may never finish connecting.
};

/// One TCP client connection, closed when it is destroyed. Its notices come from the event loop, never from
/// within a call, and a listener may destroy it. After a close, an error or a refusal it is of no more use.
class TcpSocket {
public:
    virtual ~TcpSocket() = default;

    /// Sends at once. Only after `onConnected`.
    virtual void write(const QByteArray& bytes) = 0;

    /// The bytes that have arrived and are not read yet.
    virtual QIODevice& input() = 0;

    /// Whether it still waits for a descriptor to connect with.
    virtual bool isWaiting() const { return false; }

    /// Whether the connection is kept open only for a later request. An idle one may be closed to make room
    /// for others, as a server closes one that it no longer wants: `onClose` follows.
    virtual void setIdle(bool isIdle) { static_cast<void>(isIdle); }

    /// `Lane::SESSION` until it is told. A connection of the screen's lane is not closed to make room for
    /// another lane while it is idle between its requests.
    virtual void setLane(Lane lane) { static_cast<void>(lane); }

    /// Whether it is dialled beside an attempt of the same connection that has not connected yet, to another
    /// address of the same host. Where descriptors are short it may still have a place of its own meanwhile.
    virtual void setRacing(bool isRacing) { static_cast<void>(isRacing); }

    /// One that waited has got its descriptor: it is connecting now.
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
