#include "platform/ConnectLimit.h"

#include "net/HttpSocket.h"
#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class ConnectLimitTest : public testing::Test, public Owner {
protected:
    ConnectLimitTest() { network.silentHosts = {"silent"}; }

    /// A socket that notes what it hears under its name.
    std::unique_ptr<TcpSocket> connect(const QString& name, const QString& host)
    {
        auto socket = limit.connect(host, 80);
        socket->onDialing.add(this, [this, name] { notices.append(name + " dialing"); });
        socket->onConnected.add(this, [this, name] { notices.append(name + " connected"); });
        socket->onError.add(this, [this, name](const QString&) { notices.append(name + " failed"); });
        return socket;
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    ConnectLimit limit{network, clock, 2};
    QStringList notices;
};

TEST_F(ConnectLimitTest, LetsAFewConnectAtOnceAndTheOthersInTheirOrderAsTurnsEnd)
{
    auto first = connect("first", "silent");
    auto second = connect("second", "silent");
    auto third = connect("third", "near");
    auto fourth = connect("fourth", "near");
    network.flush();
    EXPECT_THAT(network.connections(), SizeIs(2));
    EXPECT_TRUE(third->isWaiting());
    EXPECT_FALSE(first->isWaiting());

    // A connection that goes before its turn comes takes no turn.
    third.reset();
    first.reset();
    network.flush();
    EXPECT_THAT(notices, ElementsAre("fourth dialing", "fourth connected"));
    EXPECT_EQ(limit.connectingCount(), 1U);
    EXPECT_EQ(limit.waitingCount(), 0U);

    // On the way out, nothing waits.
    auto fifth = connect("fifth", "silent");
    auto sixth = connect("sixth", "silent");
    limit.lift();
    network.flush();
    EXPECT_THAT(notices, ElementsAre("fourth dialing", "fourth connected", "sixth dialing"));
}

TEST_F(ConnectLimitTest, AConnectionThatIsMadeOrFailsGivesItsTurnToTheNext)
{
    network.unreachableHosts = {"far"};
    auto made = connect("made", "near");
    auto refused = connect("refused", "far");
    auto next = connect("next", "near");
    auto last = connect("last", "near");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("made connected", "refused failed", "next dialing", "last dialing",
                                     "next connected", "last connected"));

    // A connection that has been made is never held up: it is not counted.
    auto another = connect("another", "silent");
    auto oneMore = connect("one more", "silent");
    network.flush();
    EXPECT_FALSE(oneMore->isWaiting());
}

TEST_F(ConnectLimitTest, ARequestsIdleLimitLeavesOutItsWaitForATurn)
{
    const Transport transport{limit, clock};
    std::vector<std::unique_ptr<HttpSocket>> clients;
    QStringList outcomes;
    const auto load = [&](const QString& host) {
        auto& client = clients.emplace_back(std::make_unique<HttpSocket>(transport, host));
        client->onData = [&outcomes, host](const HttpSocketRequest&) { outcomes.append(host + " answered"); };
        client->onError = [&outcomes, host](const QString&) { outcomes.append(host + " failed"); };
        client->load("/");
    };
    network.serve("/", httpReply(200));
    load("silent");
    load("silent");
    clock.advance(HttpSocket::IDLE_LIMIT / 2);
    load("near");
    load("silent");

    // The two that waited connect when the first two give up; one answers, and the other is given the
    // whole idle limit from then on.
    clock.advance(HttpSocket::IDLE_LIMIT / 2);
    EXPECT_THAT(outcomes, ElementsAre("silent failed", "silent failed", "near answered"));
    clock.advance(HttpSocket::IDLE_LIMIT - 1ms);
    EXPECT_THAT(outcomes, SizeIs(3));
    clock.advance(1ms);
    EXPECT_THAT(outcomes, SizeIs(4));
}

} // namespace
} // namespace tavio
