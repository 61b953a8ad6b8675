#include "platform/SingleInstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace tavio {

namespace {

constexpr std::chrono::milliseconds RETRY_INTERVAL(20);
constexpr auto WIRE_FORMAT = QDataStream::Qt_6_0;
constexpr const char* RECEIPT = "\n";

/// Makes the folder, and those above it, for the user alone.
void makePrivateFolder(const QString& path)
{
    const QFileInfo folder(path);
    if (folder.exists())
        return;
    makePrivateFolder(folder.absolutePath());
    mkdir(QFile::encodeName(path).constData(), S_IRWXU);
}

int openPrivateFolder(const QString& path)
{
    makePrivateFolder(path);
    // Closed on exec, or a browser that the app starts would inherit the lock.
    const int folder = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
        fchmod(folder, S_IRWXU);
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& storePath)
    : _folder(openPrivateFolder(storePath + ".instance"))
{
}

SingleInstance::~SingleInstance()
{
    // The socket goes first: after the lock, its name may be the next instance's.
    stopAccepting();
    if (_folder >= 0)
        close(_folder);
}

SingleInstance::Outcome SingleInstance::claim(const QStringList& arguments, const QString& activationToken,
                                              std::chrono::milliseconds patience)
{
    _arguments = arguments;
    _activationToken = activationToken;

    // The holder of the lock may be starting or ending, and so not be listening.
    for (const QDeadlineTimer deadline(patience); !tryLock(); std::this_thread::sleep_for(RETRY_INTERVAL)) {
        if (handOver(deadline))
            return Outcome::HANDED_OVER;
        if (deadline.hasExpired())
            return Outcome::NO_ANSWER;
    }

    QLocalServer::removeServer(socketPath());
    _server = std::make_unique<QLocalServer>();
    _server->listen(socketPath());
    return Outcome::RUNNING;
}

void SingleInstance::startAccepting()
{
    if (!_server)
        return;
    QTimer::singleShot(0, _server.get(), [this] {
        QObject::connect(_server.get(), &QLocalServer::newConnection, [this] { acceptPending(); });
        onLaunch.dispatch(_arguments);
        acceptPending();
    });
}

void SingleInstance::stopAccepting()
{
    _server.reset();
}

/// Where no lock can be had at all, as in a read-only home, the app runs without one.
bool SingleInstance::tryLock() const
{
    return flock(_folder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

/// By way of the descriptor, because a socket's path holds only about a hundred bytes.
QString SingleInstance::socketPath() const
{
    return QString("/proc/self/fd/%1/socket").arg(_folder);
}

bool SingleInstance::handOver(const QDeadlineTimer& deadline) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    QDataStream stream(&socket);
    stream.setVersion(WIRE_FORMAT);
    stream << _arguments << _activationToken;
    return socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
}

void SingleInstance::acceptPending()
{
    while (_server && _server->hasPendingConnections()) {
        QLocalSocket* socket = _server->nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { receive(*socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        receive(*socket);
    }
}

void SingleInstance::receive(QLocalSocket& socket)
{
    QDataStream stream(&socket);
    stream.setVersion(WIRE_FORMAT);
    stream.startTransaction();
    QStringList arguments;
    QString activationToken;
    stream >> arguments >> activationToken;
    if (!stream.commitTransaction())
        return;
    socket.write(RECEIPT);
    socket.flush();
    onHandOver.dispatch(activationToken);
    onLaunch.dispatch(arguments);
}

} // namespace tavio
