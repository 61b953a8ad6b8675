/*
 * Checks how a ConnectionManager keeps one session for each server record and has one of them
 * current. The tests connect to two hosts on a scripted network and read the order of logins and
 * logouts from its requests. Records are told apart by identity, not by content.
 */
#include "core/ConnectionManager.h"

#include "support/ManagerFixture.h"
#include "support/VideoServerScript.h"

namespace tavio {
namespace {

class ConnectionManagerTest : public ManagerFixture {
protected:
    ConnectionManagerTest() { serveVideoServer(device.network, {}); }

    /// The logins and logouts so far, each as its host and "in" or "out".
    QStringList traffic()
    {
        QStringList lines;
        for (const auto& request : device.network.requests()) {
            if (request.path.startsWith("/log"))
                lines.append(request.connection.host
                             + (request.path.startsWith(LOGIN_PATH) ? " in" : " out"));
        }
        return lines;
    }

    Session& connect(const std::shared_ptr<ServerInfo>& info)
    {
        Session& session = connections.connect(info);
        device.network.flush();
        return session;
    }

    ConnectionManager& connections = manager->connections;
    std::shared_ptr<ServerInfo> a = manager->servers.add("A", "a");
    std::shared_ptr<ServerInfo> b = manager->servers.add("B", "b");
};

TEST_F(ConnectionManagerTest, AnotherSessionDisposesTheCurrentOneAndTheSameLogsOutFirst)
{
    // With no session current yet, this must do nothing.
    connections.disposeCurrent();
    const Session& first = connect(a);
    connect(a);
    const Session& second = connect(b);

    // Connecting to a again ends its login before the new one, and going to b ends a's second
    // login first.
    EXPECT_EQ(traffic(), (QStringList{"a in", "a out", "a in", "a out", "b in"}));
    EXPECT_FALSE(first.get_isEnabled());
    EXPECT_EQ(connections.session, &second);
}

TEST_F(ConnectionManagerTest, ADisposedSessionStaysCurrentAndConnectsAgainAsItsRecordNowReads)
{
    const Session& session = connect(a);
    connections.disposeCurrent();
    EXPECT_EQ(connections.session, &session);

    // The session is kept, but reads the host from the shared record when it connects, so an edit
    // takes effect without a new session.
    a->host = "edited";
    EXPECT_EQ(&connect(a), &session);
    EXPECT_TRUE(session.get_isEnabled());
    EXPECT_EQ(traffic(), (QStringList{"a in", "a out", "edited in"}));

    // Equal in content but another object, so it gets a session and a server of its own.
    const auto twin = std::make_shared<ServerInfo>(*a);
    EXPECT_NE(&connections.get(twin), &session);
    EXPECT_EQ(connections.getServer(a), connections.getServer(a));
    EXPECT_NE(connections.getServer(twin), connections.getServer(a));
}

TEST_F(ConnectionManagerTest, AnErasedRecordsSessionLogsOutAndLeavesNothingOfItBehind)
{
    connect(b);
    connect(a);
    connections.getServer(a);
    // b is erased while a is current, then a itself. Erasing b must not log out again, as going to
    // a has done that.
    for (const auto& erased : {b, a}) {
        manager->servers.remove(erased);
        connections.erase(erased);
    }
    device.network.flush();
    EXPECT_EQ(traffic(), (QStringList{"b in", "b out", "a in", "a out"}));
    EXPECT_EQ(connections.session, nullptr);
    // A count of 1 is the fixture's own pointer, so neither the manager nor the session still
    // holds the record.
    EXPECT_EQ(a.use_count(), 1) << "Its password and cameras are kept by nothing";
    EXPECT_EQ(b.use_count(), 1);
}

TEST_F(ConnectionManagerTest, TellsSuccessFromFailure)
{
    QStringList heard;
    connections.onConnection.add(this, [&](Session& session) { heard.append(session.info->name + " up"); });
    connections.onError.add(this, [&](Session& session) { heard.append(session.info->name + " down"); });
    device.network.unreachableHosts = {"b"};
    connect(a);
    connect(b);
    // A is heard twice because a session that connects reports INITIAL and then CONNECTION.
    EXPECT_EQ(heard, (QStringList{"A up", "A up", "B down"}));
}

} // namespace
} // namespace tavio
