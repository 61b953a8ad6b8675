#include "platform/QtNetwork.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>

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
        if (!Network::isValidPort(port)) {
            onError.dispatch("Port out of range");
            return;
        }
        _socket->connectToHost(host, static_cast<quint16>(port));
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

} // namespace

QtNetwork::QtNetwork()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

std::unique_ptr<TcpSocket> QtNetwork::connect(const QString& host, int port)
{
    return std::make_unique<QtSocket>(_sockets, host, port);
}

} // namespace tavio
