/*
 * Runs a Session against a scripted network and a hand-driven clock, and checks what it reports
 * and what it sends. The fixture's listeners turn events into short texts, so a test compares one
 * list in the order of arrival. A login answered with 404 makes the session ask that host for a
 * list of servers and log in to those. Tests steer an attempt by serving a reply to a path, or by
 * holding the path and then answering it or letting it time out.
 */
#include "broadcast/Session.h"

#include "support/Testing.h"
#include "support/VideoServerScript.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr auto LIST_PATH = "/broadcast-servers";

// The first answer to a request for the list. It makes the session ask again, so tests answer
// LIST_PATH a second time with the list itself.
const QByteArray CHALLENGE = httpReply(401, {}, {R"(WWW-Authenticate: Digest realm="R", nonce="n")"});

QByteArray serverList(const QByteArrayList& urls)
{
    QByteArrayList entries;
    for (const QByteArray& url : urls)
        entries.append(R"({"url": ")" + url + R"("})");
    return httpReply(200, R"({"broadcast_servers": [)" + entries.join(',') + "]}");
}

/// Servers of one name each: "a1:80", "a2:80" and so on.
QByteArrayList numbered(int count, const QByteArray& name, int port = 80)
{
    QByteArrayList urls;
    for (int number = 1; number <= count; ++number)
        urls.append(name + QByteArray::number(number) + ':' + QByteArray::number(port));
    return urls;
}

// Hosts follow the type in the fixed order ok, refused, failed, and a group that the event does
// not carry adds nothing. With a accepted and strict refused, the text is "CONNECTION ok:a
// refused:strict".
QString describe(const SessionEvent& event)
{
    // Indexed by the enumerator's number, so the names have to stay in the order of the event
    // types.
    const QStringList types{"CONNECTION", "DISCONNECTION", "EMPTY",  "UNAUTHORIZED",
                            "SECURITY",   "ERROR",         "INITIAL"};
    QString text = types[static_cast<int>(event.type)];
    for (const auto& [label, servers] : {std::pair{" ok:", event.successful},
                                         {" refused:", event.notAuthorized},
                                         {" failed:", event.errors}}) {
        for (const auto& server : servers ? *servers : ServerList())
            text += label + server->get_info()->host;
    }
    return text;
}

class SessionTest : public testing::Test, public Owner {
protected:
    SessionTest() { serveVideoServer(network, {"Yard", "Gate"}); }

    /// Connects as the app does.
    void connect()
    {
        events.clear();
        session->cancelAll();
        session->onConnection.add(this,
                                  [this](const SessionEvent& event) { events.append(describe(event)); });
        session->onDisconnection.add(this, [this] { events.append("disconnected"); });
        session->onServerConnection.add(this, [this](const ServerEvent& event) {
            events.append("server " + event.server->get_info()->host);
            // The listener asks for the cameras, and their arrival is an event of its own, so "2
            // cameras" comes later than the server's line.
            event.server->loadDevices();
        });
        session->onDeviceEvent.add(this, [this](const DeviceEvent& event) {
            events.append(QString::number(event.devices.size()) + " cameras");
        });
        session->connect();
        network.flush();
    }

    /// Makes "main" a central server. Of the other hosts, "strict" refuses the login.
    void serveAsCentral()
    {
        // The 404 is what sends the session on to LIST_PATH, which gets no reply here: the tests
        // answer it by hand.
        network.serve(LOGIN_PATH, [](const ScriptedNetwork::Request& request) {
            if (request.connection.host == "main")
                return httpReply(404);
            return request.connection.host == "strict" ? loginRefused() : loginAccepted();
        });
    }

    // Each of the next three members is built on the one above it. C++ destroys members in reverse
    // order, so the session goes while its pool, network and clock still exist.
    ManualClock clock;
    ScriptedNetwork network{clock};
    RequestPool requests{network.transport()};
    std::unique_ptr<Session> session = std::make_unique<Session>(
        requests, std::make_shared<ServerInfo>("Office", "main", 80, "jo", "secret"));
    QStringList events;
};

// INITIAL comes with the first server that works, CONNECTION when no server is left to wait for.
// With a single server both come, with the server's own event between them.
TEST_F(SessionTest, ConnectsToAVideoServerAndLogsOut)
{
    EXPECT_FALSE(session->get_isConnecting());
    connect();
    session->disconnect();
    network.flush();

    EXPECT_THAT(events, ElementsAre("INITIAL ok:main", "server main", "CONNECTION ok:main", "2 cameras",
                                    "disconnected"));
    EXPECT_EQ(session->type, SessionType::BROADCAST);
    EXPECT_TRUE(session->get_isConnecting());
    EXPECT_TRUE(session->get_devices().hasDevice("Gate"));
}

TEST_F(SessionTest, ReportsAVideoServerThatFailsInOneEvent)
{
    network.serve(VERSION_PATH, notAuthorizedPage());
    connect();
    EXPECT_THAT(events, ElementsAre("CONNECTION failed:main"));

    network.serve(LOGIN_PATH, loginRefused());
    connect();
    EXPECT_THAT(events, ElementsAre("CONNECTION refused:main"));

    // One above the highest port, 65535. The script still refuses logins, so "failed" rather than
    // "refused" shows that no login answer was involved.
    session->info->port = 65536;
    connect();
    EXPECT_THAT(events, ElementsAre("CONNECTION failed:main"));
}

// Nothing may be reported 1 ms before the idle limit, and the event must be there at the limit
// itself. A silent list ends in ERROR, while a silent login or version makes main a failed server.
TEST_F(SessionTest, EndsAnAttemptThatAServerLeavesUnanswered)
{
    const std::pair<QString, QString> cases[] = {
        {LIST_PATH, "ERROR"},
        {LOGIN_PATH, "CONNECTION failed:main"},
        {VERSION_PATH, "CONNECTION failed:main"},
    };
    serveAsCentral();
    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(path.toStdString());
        // The login is still held from the round before, so it is served again to let the attempt
        // get as far as the version.
        if (path == VERSION_PATH)
            serveVideoServer(network, {"Yard"});
        network.hold(path);
        connect();
        clock.advance(HttpSocket::IDLE_LIMIT - 1ms);
        EXPECT_THAT(events, IsEmpty());
        clock.advance(1ms);
        EXPECT_THAT(events, ElementsAre(outcome));
    }
}

// "a:81:9" is read as port 81, strict refuses, 70000 is no valid port, and "b" names no port and
// keeps 0. The refusal and the failure raise no event while a and b wait for their versions. The
// first version brings INITIAL with what is known by then, the second brings CONNECTION with the
// full result.
TEST_F(SessionTest, LogsInToEveryServerThatACentralServerLists)
{
    serveAsCentral();
    network.hold(VERSION_PATH);
    connect();
    network.answer(LIST_PATH, CHALLENGE);
    network.answer(LIST_PATH, serverList({"a:81:9", "strict:82", "far:70000", "b"}));
    EXPECT_THAT(events, IsEmpty());

    network.answer(VERSION_PATH, versionReply());
    network.answer(VERSION_PATH, versionReply());
    EXPECT_THAT(events,
                ElementsAre("INITIAL ok:a refused:strict failed:far", "server a", "2 cameras", "server b",
                            "CONNECTION ok:a ok:b refused:strict failed:far", "2 cameras"));
    EXPECT_EQ(session->type, SessionType::CENTRAL);
    EXPECT_EQ(session->get_servers().front()->get_info()->port, 81);
    EXPECT_EQ(session->get_servers().back()->get_info()->port, 0);
    EXPECT_THAT(session->get_devices().get_servers(), SizeIs(2));
    // Four logins for five hosts: main, a, strict and b. far is never asked, as its port is out of
    // range.
    EXPECT_EQ(network.paths(LOGIN_PATH), QStringList(4, network.paths().first()));
}

// Hosts are compared without regard to case, and localhost equals its numeric loopback address,
// but another port is another server. Six entries leave three, in the order and spelling of their
// first mention.
TEST_F(SessionTest, AServerListedTwiceIsOneServer)
{
    serveAsCentral();
    connect();
    network.answer(LIST_PATH, CHALLENGE);
    network.answer(LIST_PATH, serverList({"a:80", "A:80", "localhost:81", "a:81", "127.0.0.1:81", "a:80"}));
    session->disconnect();

    QStringList listed;
    for (const auto& server : session->get_servers())
        listed.append(server->get_info()->host + u':' + QString::number(server->get_info()->port));
    EXPECT_THAT(listed, ElementsAre("a:80", "localhost:81", "a:81"));
    // The extra login went to main, which answered 404 and so gets no logout.
    EXPECT_THAT(network.paths(LOGIN_PATH), SizeIs(1 + 3));
    EXPECT_THAT(network.paths(LOGOUT_PATH), SizeIs(3));
}

// The 301 listed logins and the one to main must be out although 300 get no answer. CONNECTION
// stays away, as those 300 are still undecided.
TEST_F(SessionTest, NoServerOfALongListWaitsForAnother)
{
    // In front, servers that do not answer the login, or answer it more slowly than the test lasts.
    QByteArrayList urls = numbered(300, "silent");
    urls.append("good:80");
    network.serve(LOGIN_PATH, [](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
        const QString& host = request.connection.host;
        if (host == "main")
            return httpReply(404);
        if (host == "good")
            return loginAccepted();
        return std::nullopt;
    });
    connect();
    network.answer(LIST_PATH, CHALLENGE);
    network.answer(LIST_PATH, serverList(urls));
    EXPECT_THAT(network.paths(LOGIN_PATH), SizeIs(urls.size() + 1));
    EXPECT_THAT(events, ElementsAre("INITIAL ok:good", "server good", "2 cameras"));
}

/// Its result has been given already, so it is given once more, for the owner to end the session with.
TEST_F(SessionTest, AServerThatCannotListItsCamerasHasFailedAfterAll)
{
    const QByteArray tree = deviceTreeReply({"Yard"});
    // The first reply keeps a valid body and changes the status alone. The third is well-formed
    // but 100,000 arrays deep, which would exhaust the stack of a parser that recurses without a
    // limit.
    const std::pair<const char*, std::optional<QByteArray>> cases[] = {
        {"refused", QByteArray(tree).replace(" 200 ", " 500 ")},
        {"unreadable", httpReply(200, "{\"children\": [")},
        {"nested too deep", httpReply(200, QByteArray(100'000, '[') + QByteArray(100'000, ']'))},
        {"unanswered", std::nullopt},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        network.hold(DEVICE_TREE_PATH);
        connect();
        if (reply)
            network.answer(DEVICE_TREE_PATH, *reply);
        else
            clock.advance(HttpSocket::IDLE_LIMIT);
        EXPECT_THAT(events, ElementsAre("INITIAL ok:main", "server main", "CONNECTION ok:main",
                                        "CONNECTION failed:main"));
        EXPECT_THAT(network.paths(LOGOUT_PATH), IsEmpty()) << "The owner ends the session, and the login";
    }
}

// The held trees fail one at a time, a with a 500 and b with an object that has no children. After
// the first, b may still work, so a is logged out without an event. After the second, the result
// is given again with a and b moved from ok to failed.
TEST_F(SessionTest, ACentralServerFailsOnlyWhenNoneOfItsServersCanListItsCameras)
{
    serveAsCentral();
    network.hold(DEVICE_TREE_PATH);
    // Held so that a's logout is still unanswered when disconnect() comes, which must not send it
    // again.
    network.hold(LOGOUT_PATH);
    connect();
    network.answer(LIST_PATH, CHALLENGE);
    network.answer(LIST_PATH, serverList({"a:80", "b:80", "strict:80"}));
    const QStringList connected{"INITIAL ok:a refused:strict", "server a", "server b",
                                "CONNECTION ok:a ok:b refused:strict"};
    ASSERT_EQ(events, connected);

    network.answer(DEVICE_TREE_PATH, unavailablePage(500));
    EXPECT_EQ(events, connected) << "b may still list its cameras";
    EXPECT_EQ(network.lastRequest().path, "/logout.dyn?x=y");
    EXPECT_EQ(network.lastRequest().connection.host, "a") << "The server that failed is logged out";

    network.answer(DEVICE_TREE_PATH, httpReply(200, "{}"));
    EXPECT_EQ(events, connected + QStringList{"CONNECTION refused:strict failed:a failed:b"});
    EXPECT_THAT(network.paths(LOGOUT_PATH), SizeIs(1)) << "The owner ends the session, and the last login";

    session->disconnect();
    EXPECT_THAT(network.paths(LOGOUT_PATH), SizeIs(2)) << "Each server is logged out once, answered or not";
}

// Port 70,000 is out of range, so these servers fail without waiting for a reply. Nested calls or
// a rescan of the list for each server would show at 50,000 entries.
TEST_F(SessionTest, AListOfManyServersThatFailAtOnceEndsWithoutDelay)
{
    const QByteArrayList urls = numbered(50'000, "far", 70'000);
    serveAsCentral();
    connect();
    network.answer(LIST_PATH, CHALLENGE);
    network.answer(LIST_PATH, serverList(urls));
    ASSERT_THAT(events, SizeIs(1));
    EXPECT_TRUE(events.front().startsWith("CONNECTION failed:far1 failed:far2"));
}

TEST_F(SessionTest, LogsOutEveryServerAtOnce)
{
    serveAsCentral();
    connect();
    network.answer(LIST_PATH, CHALLENGE);
    network.answer(LIST_PATH, serverList(numbered(20, "a")));
    network.hold(LOGOUT_PATH);
    session->disconnect();
    session->disable();
    EXPECT_THAT(network.paths(LOGOUT_PATH), SizeIs(20));
}

TEST_F(SessionTest, ReportsACentralServerThatGivesNoServers)
{
    // The replies to LIST_PATH in order, with the one event expected. A second challenge means
    // that the credentials were not accepted, and one entry without a url spoils the list although
    // "a:80" is good.
    const std::vector<std::pair<QByteArrayList, QString>> cases{
        {{httpReply(204)}, "EMPTY"},
        {{CHALLENGE, serverList({})}, "EMPTY"},
        {{CHALLENGE, CHALLENGE}, "UNAUTHORIZED"},
        {{httpReply(500)}, "ERROR"},
        {{CHALLENGE, httpReply(500, "<html>")}, "ERROR"},
        {{httpReply(200, "{}")}, "ERROR"},
        {{httpReply(200, R"({"broadcast_servers": [{"url": "a:80"}, {}]})")}, "ERROR"},
    };
    serveAsCentral();
    for (const auto& [replies, event] : cases) {
        connect();
        for (const QByteArray& reply : replies)
            network.answer(LIST_PATH, reply);
        EXPECT_THAT(events, ElementsAre(event)) << replies.last().toStdString();
    }
    EXPECT_THAT(network.paths(LOGIN_PATH), SizeIs(cases.size()));

    connect();
    network.connections().back().forbid();
    EXPECT_THAT(events, ElementsAre("SECURITY"));
}

// A waiting request for the list can just be closed. A login may already have been accepted by the
// server, so a cancelled one is kept until its answer and then logged out with the cookie it
// brought.
TEST_F(SessionTest, AnAttemptThatWasCancelledClosesWhatHasNoAnswerAndEndsALoginThatStillSucceeds)
{
    serveAsCentral();
    connect();
    const ScriptedNetwork::Connection& list = network.requests().back().connection;
    network.hold(LOGIN_PATH);
    connect();
    EXPECT_FALSE(list.isOpen());

    network.hold(DEVICE_TREE_PATH);
    connect();
    network.answer(LOGIN_PATH, loginAccepted("late"));
    EXPECT_THAT(events, IsEmpty());
    // The login and list of the first attempt, the cancelled login, the current login, and the
    // logout. The late answer went to the cancelled login, which had waited longest.
    EXPECT_THAT(network.paths(), SizeIs(5));
    EXPECT_EQ(network.lastRequest().path, "/logout.dyn?x=y");
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=late");
}

/// A second tap on a long list, while its logins go out a few at a time: half-way through the second few.
TEST_F(SessionTest, ATapThatCancelsALongListLogsOutOfEveryServerThatItLoggedInTo)
{
    // With 8 logins a turn this would be the 12th: one full turn and half of the next.
    constexpr int TAPPED_AT = Session::LOGINS_A_TURN * 3 / 2;
    int listedLogins = 0;
    const auto tapAgain = [this] {
        session->cancelAll();
        session->disconnect();
        session->connect();
    };
    network.serve(LOGIN_PATH, [&](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
        if (request.connection.host == "main")
            return httpReply(404);
        // main has returned above, so listed servers alone count. The login that triggers the tap
        // is still accepted below, and needs its logout too.
        if (++listedLogins == TAPPED_AT)
            tapAgain();
        return loginAccepted(QByteArray::number(listedLogins));
    });
    connect();
    network.answer(LIST_PATH, CHALLENGE);
    network.answer(LIST_PATH, serverList(numbered(3 * Session::LOGINS_A_TURN, "a")));
    clock.advance(HttpSocket::IDLE_LIMIT);

    EXPECT_EQ(listedLogins, TAPPED_AT) << "No more go out";
    QStringList loggedOut;
    for (const auto& request : network.requests()) {
        if (request.path.startsWith(LOGOUT_PATH))
            loggedOut.append(request.header("Cookie").value_or(""));
    }
    loggedOut.sort();
    EXPECT_EQ(loggedOut.size(), listedLogins);
    // removeDuplicates() returns how many entries it took out. Since each login got its own
    // cookie, 0 means that none was logged out twice.
    EXPECT_EQ(loggedOut.removeDuplicates(), 0);
}

TEST_F(SessionTest, ACancelledAttemptGivesUpItsCameraListAtOnce)
{
    network.hold(DEVICE_TREE_PATH);
    connect();
    const ScriptedNetwork::Connection& tree = network.requests().back().connection;
    connect();
    EXPECT_FALSE(tree.isOpen());
    EXPECT_THAT(events, ElementsAre("INITIAL ok:main", "server main", "CONNECTION ok:main"));
}

// While disabled, disconnect() gives neither an event nor a second logout. After enable() an
// attempt brings its usual four events again.
TEST_F(SessionTest, ALogoutOutlastsTheDisablingButNoneStartsAfterIt)
{
    connect();
    session->disconnect();
    session->disable();
    session->onDisconnection.add(this, [] { ADD_FAILURE(); });
    session->disconnect();
    EXPECT_THAT(network.paths(LOGOUT_PATH), SizeIs(1));

    session->enable();
    connect();
    EXPECT_THAT(events, SizeIs(4));
}

// Holding one camera must not keep the rest of the old tree in memory, so weak pointers watch Yard
// and the server. The held camera still answers for its server, with the cookie of its own login
// and not the newer one, even when the session is gone.
TEST_F(SessionTest, LetsGoOfTheOldTreeWhileAHeldCameraStillKnowsItsServer)
{
    connect();
    const auto held = session->get_devices().getDevice("Gate");
    const std::weak_ptr other = session->get_devices().getDevice("Yard");
    const std::weak_ptr server = session->get_servers().front();

    network.serve(LOGIN_PATH, loginAccepted("newer"));
    connect();
    EXPECT_TRUE(other.expired());
    EXPECT_TRUE(server.expired());

    session.reset();
    EXPECT_EQ(held->vms.title, "VMS");
    EXPECT_EQ(held->vms.server->info->host, "main");
    EXPECT_EQ(held->vms.server->wsid, "cookie");
    EXPECT_EQ(held->vms.server->version.get_string(), "2.5.0.1");
}

// The listener destroys the session during its first event, so the code that raised it must not
// touch the session afterwards or go on to the server event. The fixture's connect() is avoided
// because it adds listeners of its own.
TEST_F(SessionTest, MayBeDestroyedByItsListener)
{
    session->onConnection.add(this, [this] { session.reset(); });
    session->onServerConnection.add(this, [] { ADD_FAILURE(); });
    session->connect();
    EXPECT_EQ(network.openConnectionCount(), 0);
    EXPECT_EQ(session, nullptr);
}

} // namespace
} // namespace tavio
