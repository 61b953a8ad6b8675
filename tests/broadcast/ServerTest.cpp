/*
 * Plays whole sessions between a Server and a scripted video server: login, version, device tree,
 * logout. The fixture turns the Server's signals into short lines in one list, so a test can
 * compare what was reported and in which order. The test decides when replies arrive, by flushing
 * the network, answering a path or advancing the clock, which leaves room to cancel or fail a
 * request in between. The cookie of a login is followed through later requests up to the logout
 * that ends it.
 */
#include "broadcast/Server.h"

#include "platform/DescriptorBudget.h"
#include "support/Testing.h"
#include "support/VideoServerScript.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// A process with room for one connection beside its reserve.
struct RoomForOne final : Descriptors {
    static constexpr std::size_t HELD = 3 * DescriptorBudget::RESERVE;

    // Once the held descriptors and the reserve are taken off this limit, one is left.
    std::size_t limit() const override { return DescriptorBudget::RESERVE + HELD + 1; }
    std::size_t heldBesidesConnections() const override { return HELD; }
};

class ServerTest : public testing::Test, public Owner {
protected:
    ServerTest()
    {
        record("connection", server->onConnection);
        record("error", server->onError);
        record("version", server->onVersion);
        record("disconnection", server->onDisconnection);
        server->onLogin.add(this, [this] { events.append("login"); });
        server->onLogout.add(this, [this] { events.append("logout"); });
        server->onDevices.add(this, [this] { events.append("devices"); });
    }

    void record(const QString& name, Signal<ServerEvent>& signal)
    {
        signal.add(this, [this, name](const ServerEvent& event) {
            // Indexed by the event type's number, so the names must stand in the order of that
            // enum.
            const QStringList types{"LOGIN", "NOT_AUTHORIZED", "LOGOUT", "ERROR", "VERSION"};
            const QString status = event.request ? QString::number(event.request->status) : "";
            const QStringList words{name, types[static_cast<int>(event.type)], status, event.message};
            // Empty words leave doubled blanks, which simplified removes: a version event without
            // status or message becomes just "version VERSION".
            events.append(words.join(u' ').simplified());
        });
    }

    void logIn(const QByteArray& reply = loginAccepted())
    {
        server->connect();
        network.answer(LOGIN_PATH, reply);
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    RequestPool requests{network.transport()};
    // Shared with the Server, so a test that changes the port here changes what connect reads.
    std::shared_ptr<ServerInfo> info =
        std::make_shared<ServerInfo>("Office", "cam.local", 8080, "jo ann", "pässword");
    std::shared_ptr<Server> server = std::make_shared<Server>(requests, info);
    QStringList events;
};

TEST_F(ServerTest, MakesEachRequestOnAConnectionOfItsOwnWithTheCookieOfTheLogin)
{
    serveVideoServer(network, {"Gate"});
    server->connect();
    network.flush();
    EXPECT_TRUE(server->get_isConnected());
    server->getVersion();
    server->loadDevices();
    network.flush();
    server->disconnect();

    EXPECT_THAT(network.paths(), ElementsAre("/login.dyn?u=jo%20ann&p=8e1843033a0f6ee52e2f618aa8ebbef4",
                                             "/api-json.dyn?cmd=getswversion", "/api-json.dyn?cmd=getdevtree",
                                             "/logout.dyn?x=y"));
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=cookie");
    EXPECT_THAT(network.connections(), SizeIs(4));
    EXPECT_EQ(network.connections().front().lane, Lane::LOGIN);
    EXPECT_EQ(network.connections().back().lane, Lane::LOGOUT)
        << "Where descriptors are short, it goes first";
    EXPECT_EQ(network.openConnectionCount(), 0);
    EXPECT_THAT(events, ElementsAre("login", "connection LOGIN 302", "version VERSION", "devices", "logout",
                                    "disconnection LOGOUT"));
    EXPECT_FALSE(server->get_isConnected());
    EXPECT_EQ(server->get_wsid(), "cookie");
}

TEST_F(ServerTest, JudgesTheLoginReply)
{
    const auto refused = [](const QString& status) {
        return QStringList{"error NOT_AUTHORIZED " + status + " Not authorized",
                           "connection NOT_AUTHORIZED " + status};
    };
    const auto failed = [](const QString& detail) {
        return QStringList{"error ERROR " + detail, "connection ERROR " + detail};
    };
    // Each row holds the reply, the events and whether the server counts as connected afterwards.
    // A Location of /notauthorized.html means refusal with status 200 and 500 alike, with the
    // header name in either case. A 404 reports an error, but the server, connected by the login
    // before it, still counts as connected.
    const std::vector<std::tuple<QByteArray, QStringList, bool>> cases{
        {httpReply(200), {"login", "connection LOGIN 200"}, true},
        {httpReply(200, {}, {"Location: /index.html"}), {"login", "connection LOGIN 200"}, true},
        {httpReply(200, {}, {"location:/notauthorized.html"}), refused("200"), false},
        {httpReply(200, {}, {"Location: /notauthorized.html"}), refused("200"), false},
        {httpReply(500, {}, {"Location: /notauthorized.html"}), refused("500"), false},
        {httpReply(401), refused("401"), false},
        {httpReply(403), refused("403"), false},
        {httpReply(400), failed("400"), false},
        {httpReply(503), failed("503"), false},
        {httpReply(404), failed("404 Server not found!"), true},
    };
    for (const auto& [reply, expected, isConnected] : cases) {
        // An accepted login comes first, so that each reply meets a connected server with a stored
        // cookie.
        logIn();
        events.clear();
        logIn(reply);
        EXPECT_EQ(events, expected);
        EXPECT_EQ(server->get_isConnected(), isConnected) << reply.toStdString();
        // The accepted replies here bring no cookie, so they clear the stored one, while a failed
        // login leaves it alone.
        EXPECT_EQ(server->get_wsid().has_value(), expected.first() != "login") << reply.toStdString();
        EXPECT_EQ(network.lastRequest().header("Cookie"), std::nullopt);
    }
}

TEST_F(ServerTest, FailsAtOnceOnAPortOutOfRange)
{
    // Just outside 0 to 65535 on either side. The failure is reported inside connect, which hands
    // back no handle, and no connection is tried.
    for (const int port : {-1, 65536}) {
        events.clear();
        info->port = port;
        EXPECT_EQ(server->connect(), nullptr);
        EXPECT_THAT(events, ElementsAre("error ERROR", "connection ERROR"));
    }
    EXPECT_THAT(network.connections(), IsEmpty());
}

TEST_F(ServerTest, ReportsConnectionErrorsAndRefusalsByTheSystem)
{
    server->connect();
    network.connections().back().forbid();
    network.unreachableHosts = {"cam.local"};
    server->connect();
    server->getVersion();
    server->loadDevices();
    network.flush();
    server->disconnect();
    network.flush();
    // A failed login raises both error and connection. A failed version request or logout shows in
    // its own signal, while a failed device load shows as error, since the devices signal carries
    // no event.
    EXPECT_THAT(events, ElementsAre("error ERROR", "connection ERROR", "error ERROR", "connection ERROR",
                                    "version ERROR", "error ERROR", "disconnection ERROR"));
}

TEST_F(ServerTest, ReadsTheVersionFromAnyJsonButNull)
{
    // The steps run on one server and build on each other: after a failure the version read before
    // still stands. The last body is JSON without a reply, so the text is lost while the major
    // number stays 3.
    const std::vector<std::tuple<QByteArray, QString, std::optional<QString>, int>> steps{
        {R"({"reply": "2.4.0.11577"})", "version VERSION", "2.4.0.11577", 2},
        {"<html>", "version ERROR", "2.4.0.11577", 2},
        {"null", "version ERROR", "2.4.0.11577", 2},
        {R"({"reply": 3.1})", "version VERSION", "3.1", 3},
        {"7", "version VERSION", std::nullopt, 3},
    };
    for (const auto& [body, event, text, major] : steps) {
        server->getVersion();
        network.answer(VERSION_PATH, httpReply(500, body));
        EXPECT_EQ(events.last(), event);
        EXPECT_EQ(server->get_version().get_string(), text);
        EXPECT_EQ(server->get_version().get_major(), major);
    }
}

TEST_F(ServerTest, ReadsALoginAtItsHeadersAndNoVersionOfMoreThanItsBound)
{
    server->connect();
    // Far fewer bytes arrive than Content-Length announces, yet the login counts as soon as its
    // headers are read.
    network.answer(LOGIN_PATH, "HTTP/1.1 302 Found\r\nSet-Cookie: WSID=w\r\nContent-Length: 60000000\r\n\r\n"
                                   + QByteArray(1000, 'x'));
    EXPECT_THAT(events, ElementsAre("login", "connection LOGIN 302"));
    EXPECT_EQ(server->get_wsid(), "w");

    for (const auto& [size, event] :
         {std::pair{Server::VERSION_SIZE, "version VERSION"}, {Server::VERSION_SIZE + 1, "version ERROR"}}) {
        server->getVersion();
        // Padding with spaces keeps the JSON valid, so the size alone decides: at the bound it
        // passes, one byte more fails.
        network.answer(VERSION_PATH, httpReply(200, QByteArray(R"({"reply": "1.2"})").leftJustified(size)));
        EXPECT_EQ(events.last(), event);
    }
    EXPECT_EQ(network.openConnectionCount(), 0);
}

TEST_F(ServerTest, AnUnreadableTreeClearsTheDevicesWithoutAWord)
{
    // The first reply fills the devices and raises the one event; the second is no tree and
    // empties them silently.
    for (const QByteArray& reply : {deviceTreeReply({"Gate"}), notAuthorizedPage()}) {
        server->loadDevices();
        network.answer(DEVICE_TREE_PATH, reply);
    }
    EXPECT_THAT(events, ElementsAre("devices"));
    EXPECT_THAT(server->get_devices().getDevices(), IsEmpty());
}

TEST_F(ServerTest, ACancelEndsWhatHasNotGoneOutAndWhatNobodyNeedsButNeverALogout)
{
    serveVideoServer(network, {"Gate"});
    // All three requests are made before the first is cancelled, and none has gone out yet.
    for (const auto& handle : {server->connect(), server->getVersion(), server->loadDevices()})
        handle->cancel();
    EXPECT_THAT(network.paths(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());

    // A request that has gone out is closed at once; a login that has, is ended once it is answered.
    network.hold(LOGIN_PATH);
    network.hold(VERSION_PATH);
    const auto login = server->connect();
    const auto version = server->getVersion();
    network.flush();
    login->cancel();
    version->cancel();
    EXPECT_FALSE(network.requests().back().connection.isOpen());
    // The video server has now accepted a login nobody wants, so a logout with its cookie follows,
    // and neither the events nor the stored cookie show that login.
    network.answer(LOGIN_PATH, loginAccepted());
    EXPECT_EQ(network.lastRequest().path, "/logout.dyn?x=y");
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=cookie");
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(server->get_wsid(), std::nullopt);
    EXPECT_THAT(server->get_devices().getDevices(), IsEmpty());

    server->disconnect()->cancel();
    // One logout belongs to the cancelled login and one to this disconnect, which the cancel
    // silenced but did not stop.
    EXPECT_THAT(network.paths(LOGOUT_PATH), SizeIs(2));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ServerTest, ALoginThatAnswersAfterItsIdleLimitFailsAndIsThenLoggedOutOf)
{
    network.hold(LOGIN_PATH);
    server->connect();
    // The caller hears of the failure now, but the connection stays open, because a late
    // acceptance would otherwise leave a session that is not logged out of.
    clock.advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(events, ElementsAre("error ERROR", "connection ERROR"));
    EXPECT_TRUE(network.requests().back().connection.isOpen()) << "It still listens";

    network.answer(LOGIN_PATH, loginAccepted("late"));
    EXPECT_THAT(events, SizeIs(2)) << "Nobody hears of it";
    EXPECT_FALSE(server->get_isConnected());
    EXPECT_EQ(network.lastRequest().path, "/logout.dyn?x=y");
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=late");

    // One that never answers is forgotten in the end.
    network.hold(LOGIN_PATH);
    server->connect();
    clock.advance(HttpSocket::IDLE_LIMIT + Server::LATE_LOGIN_LISTENING);
    EXPECT_THAT(events, SizeIs(4));
    EXPECT_FALSE(network.requests().back().connection.isOpen());
    EXPECT_TRUE(requests.isIdle());
}

/// A camera's request that waited for a descriptor once went out after the logout, with its cookie.
TEST_F(ServerTest, NothingButLogoutsGoesOutWithACookieOnceItsLogoutIsAskedFor)
{
    RoomForOne descriptors;
    DescriptorBudget budget{network, clock, descriptors};
    RequestPool scarce{{budget, clock}};
    const auto gate = std::make_shared<Server>(scarce, info);
    serveVideoServer(network, {"Gate"});
    gate->connect();
    network.flush();
    gate->loadDevices();
    network.flush();
    const std::shared_ptr<Camera> camera = gate->get_devices().getDevice("Gate");
    ASSERT_TRUE(camera);

    // The unanswered version request holds the one free descriptor, so the camera's request has to
    // wait in the budget.
    network.hold(VERSION_PATH);
    gate->getVersion();
    camera->send(scarce, "/ptz-control.dyn?device={Gate};command=caps");
    network.flush();
    EXPECT_EQ(budget.waitingCount(), 1);
    gate->disconnect();
    // This frees the descriptor, yet the camera's request does not go out: it carries the ended
    // cookie and is dropped. Were it left waiting, the pool would not be idle.
    network.answer(VERSION_PATH, versionReply());
    clock.advance(1s);
    EXPECT_THAT(network.paths("/logout"), SizeIs(1));
    EXPECT_THAT(network.paths("/ptz-control"), IsEmpty());
    EXPECT_TRUE(scarce.isIdle());

    // A login accepted after it was given up on is still logged out of; an accepted one starts anew.
    network.hold(LOGIN_PATH);
    // The ban falls on the ended cookie, not on logouts or later logins: the late session is
    // logged out of with its own cookie, and requests with the next one go out again.
    const auto late = gate->connect();
    network.flush();
    late->cancel();
    network.answer(LOGIN_PATH, loginAccepted("late"));
    EXPECT_EQ(network.lastRequest().path, "/logout.dyn?x=y");
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=late");
    network.serve(LOGIN_PATH, loginAccepted("next"));
    gate->connect();
    network.flush();
    gate->loadDevices();
    EXPECT_EQ(network.lastRequest().path, DEVICE_TREE_PATH);
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=next");
}

} // namespace
} // namespace tavio
