#include "platform/QtNetwork.h"

#include "platform/FileLimit.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace tavio {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds DEAD_LINK_TIME = 20s;
constexpr std::chrono::seconds PROBE_INTERVAL = 5s;

class QtSocket final : public TcpSocket {
public:
    QtSocket(QObject& parent, const QString& host, int port)
        : _socket(new QTcpSocket(&parent))
    {
        _socket->setProxy(QNetworkProxy::NoProxy);
        QObject::connect(_socket, &QTcpSocket::connected, &_context, [this] { handleConnected(); });
        QObject::connect(_socket, &QTcpSocket::readyRead, &_context, [this] { onData.dispatch(); });

        // Qt reports some outcomes from within `connectToHost` and `flush`, hence the two detours.
        QObject::connect(
            _socket, &QTcpSocket::errorOccurred, &_context, [this](auto error) { handleError(error); },
            Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            &_context, [this, host, port] { open(host, port); }, Qt::QueuedConnection);
    }

    ~QtSocket() override
    {
        // Qt may be in the middle of one of the socket's signals: the descriptor goes now, the object later.
        _socket->disconnect(&_context);
        _socket->abort();
        _socket->deleteLater();
    }

    void write(const QByteArray& bytes) override
    {
        if (_socket->state() != QAbstractSocket::ConnectedState)
            return; // The notice of its end is on its way.
        _socket->write(bytes);
        _socket->flush();
    }

    QIODevice& input() override { return *_socket; }

private:
    void open(const QString& host, int port)
    {
        const QHostAddress address(host);
        if (!Network::isValidPort(port))
            onError.dispatch("Port out of range");
        else if (address.isNull())
            onError.dispatch("Not an address");
        else
            _socket->connectToHost(address, static_cast<quint16>(port));
    }

    void handleConnected()
    {
        setOption(IPPROTO_TCP, TCP_NODELAY, 1);
        setOption(SOL_SOCKET, SO_KEEPALIVE, 1);
        setOption(IPPROTO_TCP, TCP_KEEPIDLE, PROBE_INTERVAL.count());
        setOption(IPPROTO_TCP, TCP_KEEPINTVL, PROBE_INTERVAL.count());
        setOption(IPPROTO_TCP, TCP_USER_TIMEOUT, DEAD_LINK_TIME.count());
        onConnected.dispatch();
    }

    void handleError(QAbstractSocket::SocketError error)
    {
        if (error == QAbstractSocket::RemoteHostClosedError)
            onClose.dispatch();
        else if (error == QAbstractSocket::SocketAccessError)
            onSecurityError.dispatch();
        else
            onError.dispatch(_socket->errorString());
    }

    void setOption(int level, int name, int value)
    {
        setsockopt(static_cast<int>(_socket->socketDescriptor()), level, name, &value, sizeof value);
    }

    QTcpSocket* _socket;

    /// Receives Qt's signals, so that those still queued go with this object.
    QObject _context;
};

/// Every descriptor that the process holds, as the kernel lists them.
std::size_t openDescriptors()
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return 0;
    std::size_t count = 0;
    while (const dirent* entry = readdir(folder))
        count += entry->d_name[0] != '.' ? 1 : 0;
    closedir(folder);
    return count > 0 ? count - 1 : 0; // Less the listing's own.
}

} // namespace

QtNetwork::QtNetwork()
    : _limit(raiseFileLimit())
{
}

/// A socket holds its descriptor from when it starts to connect until it is closed. Qt tells the descriptor
/// itself only once it has connected.
std::size_t QtNetwork::heldBesidesConnections() const
{
    using enum QAbstractSocket::SocketState;
    std::size_t connections = 0;
    for (const QObject* child : _sockets.children()) {
        const auto* socket = qobject_cast<const QTcpSocket*>(child);
        const auto state = socket ? socket->state() : UnconnectedState;
        connections += state == ConnectingState || state == ConnectedState || state == ClosingState ? 1 : 0;
    }
    const std::size_t open = openDescriptors();
    return open > connections ? open - connections : 0;
}

std::unique_ptr<TcpSocket> QtNetwork::connect(const QString& host, int port)
{
    return std::make_unique<QtSocket>(_sockets, host, port);
}

} // namespace tavio
