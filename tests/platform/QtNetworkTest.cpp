/*
 * Tests TCP connections over the loopback interface, with a QTcpServer as the other end.
 * connectTo() records the socket's events in notices, in the order they come, and the tests
 * compare that list. accept() goes on to wait for both ends and hands out the server's side. One
 * test leaves a connection half made on purpose, to check how descriptors are counted.
 */
#include "platform/QtNetwork.h"

#include "support/Testing.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavio {
namespace {

using testing::ElementsAre;

class QtNetworkTest : public testing::Test, public Owner {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::LocalHost)); }

    void connectTo(const QString& host, int port)
    {
        notices.clear();
        socket = network.connect(host, port);
        // The listeners come after connect(), so even an immediate failure has to be reported
        // later, from the event loop, to be noticed.
        socket->onConnected.add(this, [this] { notices.append("connected"); });
        socket->onData.add(this, [this] { notices.append(socket->input().readAll()); });
        socket->onClose.add(this, [this] { notices.append("closed"); });
        socket->onError.add(this, [this] { notices.append("error"); });
    }

    QTcpSocket& accept()
    {
        connectTo("127.0.0.1", server.serverPort());
        // The two ends learn of the connection independently, so both have to be waited for.
        EXPECT_TRUE(waitUntil([this] { return !notices.empty() && server.hasPendingConnections(); }));
        // The server owns this socket, so the reference is good for as long as the server lives.
        return *server.nextPendingConnection();
    }

    QTcpServer server;
    QtNetwork network;
    std::unique_ptr<TcpSocket> socket;
    QStringList notices;
};

TEST_F(QtNetworkTest, DeliversTheLastBytesBeforeTheClose)
{
    QTcpSocket& peer = accept();
    socket->write("ping");
    ASSERT_TRUE(waitUntil([&] { return peer.bytesAvailable() == 4; }));
    peer.write("pong");
    peer.close();

    ASSERT_TRUE(waitUntil([this] { return notices.size() == 3; }));
    EXPECT_THAT(notices, ElementsAre("connected", "pong", "closed"));
}

TEST_F(QtNetworkTest, SendsWithoutDelayAndWatchesForADeadLink)
{
    accept();
    const auto option = [this](int level, int name) {
        int value = 0;
        socklen_t size = sizeof value;
        getsockopt(dynamic_cast<QTcpSocket&>(socket->input()).socketDescriptor(), level, name, &value, &size);
        return value;
    };
    EXPECT_EQ(option(IPPROTO_TCP, TCP_NODELAY), 1);
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), 5);
    // This option counts in milliseconds, unlike the idle time above, which is 5 seconds.
    EXPECT_EQ(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 20'000);
}

TEST_F(QtNetworkTest, ReportsAConnectionThatCannotBeMadeFromTheEventLoop)
{
    const int listening = server.serverPort();
    const std::vector<std::pair<QString, int>> addresses{{"127.0.0.1", listening + 65536},
                                                         {"127.0.0.1", 0},
                                                         {"127.0.0.2", listening},
                                                         {"", listening},
                                                         {"nowhere.invalid", listening}};
    for (const auto& [host, port] : addresses) {
        connectTo(host, port);
        ASSERT_TRUE(waitUntil([this] { return !notices.empty(); }));
        EXPECT_THAT(notices, ElementsAre("error")) << host.toStdString() << ':' << port;
    }
}

/// Qt tells a socket's descriptor only once it has connected.
TEST_F(QtNetworkTest, CountsTheDescriptorsThatItsConnectionsLeaveFromTheMomentTheyStartToConnect)
{
    // A port whose accept queue is full leaves a connection connecting.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    // Port 0 let the system choose a port, and this reads back which one.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    std::vector<int> fillers;
    // Linux lets one connection into the queue even at a backlog of 0, so the second filler makes
    // sure that it is full. They are non-blocking, as connect() might otherwise hang the test.
    for (int count = 0; count < 2; ++count) {
        fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), size);
    }

    // Taken after the listener and the fillers were opened, so they are part of the base and only
    // later descriptors show.
    const std::size_t before = network.heldBesidesConnections();
    connectTo("127.0.0.1", ntohs(address.sin_port));
    processEvents();
    ASSERT_EQ(dynamic_cast<QTcpSocket&>(socket->input()).state(), QAbstractSocket::ConnectingState);
    EXPECT_EQ(network.heldBesidesConnections(), before);
    const int file = open("/dev/null", O_RDONLY);
    // The connecting socket holds a descriptor too, yet just the file adds to the count.
    EXPECT_EQ(network.heldBesidesConnections(), before + 1);
    EXPECT_GT(network.limit(), before + 1);

    socket.reset();
    for (const int descriptor : std::vector{file, listener, fillers[0], fillers[1]})
        close(descriptor);
}

TEST_F(QtNetworkTest, ClosesWhenAListenerDestroysTheSocket)
{
    QTcpSocket& peer = accept();
    // The fixture's own listener would read from the socket too, so it goes first and the
    // destroying one is alone.
    socket->onData.removeAll();
    socket->onData.add(this, [this] { socket.reset(); });
    peer.write("bye");

    EXPECT_TRUE(waitUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    // A socket destroyed within its own notification must not go on to report its close.
    EXPECT_THAT(notices, ElementsAre("connected"));
}

} // namespace
} // namespace tavio
