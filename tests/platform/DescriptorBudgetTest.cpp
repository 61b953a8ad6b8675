#include "platform/DescriptorBudget.h"

#include "net/HttpSocket.h"
#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

/// A process that may hold the reserve, what it holds beside its connections, and room for a few of them.
struct FakeDescriptors final : Descriptors {
    std::size_t limit() const override { return DescriptorBudget::RESERVE + 10 + room; }
    std::size_t heldBesidesConnections() const override { return heldBesides; }

    std::size_t room = 2;
    std::size_t heldBesides = 10;
};

class DescriptorBudgetTest : public testing::Test, public Owner {
protected:
    DescriptorBudgetTest()
    {
        network.silentHosts = {"silent"};
        network.serve("/", httpReply(200, "picture"));
    }

    /// A socket that notes what it hears under its name.
    std::unique_ptr<TcpSocket> connect(const QString& name, const QString& host = "near")
    {
        auto socket = budget.connect(host, 80);
        socket->onDialing.add(this, [this, name] { notices.append(name + " dialing"); });
        socket->onConnected.add(this, [this, name] { notices.append(name + " connected"); });
        socket->onClose.add(this, [this, name] { notices.append(name + " closed"); });
        socket->onError.add(this, [this, name](const QString&) { notices.append(name + " failed"); });
        return socket;
    }

    /// A client that loads at once, and notes its outcomes.
    HttpSocket& load(const QString& name, const QString& host = "near")
    {
        auto& client = clients.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, host));
        client->onData = [this, name](const HttpSocketRequest&) { notices.append(name + " answered"); };
        client->onError = [this, name](const QString&) { notices.append(name + " failed"); };
        client->load("/");
        return *client;
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    FakeDescriptors descriptors;
    DescriptorBudget budget{network, clock, descriptors};
    std::vector<std::unique_ptr<HttpSocket>> clients;
    QStringList notices;
};

TEST_F(DescriptorBudgetTest, WhileThereIsRoomNothingWaitsHoweverManyNeverFinishConnecting)
{
    descriptors.room = 1000;
    std::vector<std::unique_ptr<TcpSocket>> silent;
    for (int count = 0; count < 600; ++count)
        silent.push_back(connect("silent", "silent"));
    auto good = connect("good");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("good connected"));
    EXPECT_EQ(budget.waitingCount(), 0U);
}

TEST_F(DescriptorBudgetTest, AConnectionHoldsItsPlaceFromItsConnectToItsCloseAndTheNextWaitsInTurn)
{
    auto first = connect("first", "silent");
    auto second = connect("second");
    auto third = connect("third");
    auto fourth = connect("fourth");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("second connected"));
    EXPECT_TRUE(third->isWaiting());
    EXPECT_FALSE(first->isWaiting());

    // One that goes while it waits takes no place; one that is closed, answered or not, gives up its own.
    third.reset();
    first.reset();
    network.flush();
    EXPECT_THAT(notices, ElementsAre("second connected", "fourth dialing", "fourth connected"));
    network.connections()[1].close();
    auto fifth = connect("fifth");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("second connected", "fourth dialing", "fourth connected",
                                     "second closed", "fifth connected"));
    EXPECT_EQ(budget.openCount(), 2U);
    EXPECT_EQ(budget.waitingCount(), 0U);
}

TEST_F(DescriptorBudgetTest, AnIdleConnectionIsClosedToMakeRoomAndOpensAgainForItsNextRequest)
{
    HttpSocket& first = load("first");
    load("second");
    network.flush();
    load("third");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("first answered", "second answered", "third answered"));
    EXPECT_FALSE(first.get_connected()) << "The one idle the longest";

    first.load("/");
    network.flush();
    EXPECT_THAT(notices,
                ElementsAre("first answered", "second answered", "third answered", "first answered"));
    EXPECT_THAT(network.paths(), SizeIs(4));
    EXPECT_EQ(network.openConnectionCount(), 2);
}

TEST_F(DescriptorBudgetTest, ARequestsIdleLimitLeavesOutItsWaitForADescriptor)
{
    load("a", "silent");
    load("b", "silent");
    load("c");
    load("d", "silent");

    // The two that waited connect when the first two give up, at the moment when their own limits would
    // have passed too; one answers, and the other is given the whole idle limit from then on.
    clock.advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(notices, ElementsAre("a failed", "b failed", "c answered"));
    clock.advance(HttpSocket::IDLE_LIMIT - 1ms);
    EXPECT_THAT(notices, SizeIs(3));
    clock.advance(1ms);
    EXPECT_THAT(notices, ElementsAre("a failed", "b failed", "c answered", "d failed"));
}

TEST_F(DescriptorBudgetTest, CountsWhatTheAppHoldsBesideItsConnectionsAgainCloseToTheLimit)
{
    auto first = connect("first");
    descriptors.heldBesides += 1;
    auto second = connect("second");
    EXPECT_TRUE(second->isWaiting()) << "A file that the app opened takes the place";

    // With no connection left to end, the one that waits tries again by itself.
    descriptors.heldBesides += 1;
    first.reset();
    network.flush();
    EXPECT_TRUE(second->isWaiting());
    descriptors.heldBesides -= 2;
    clock.advance(1s);
    EXPECT_THAT(notices, ElementsAre("second dialing", "second connected"));
    EXPECT_EQ(budget.waitingCount(), 0U);
}

} // namespace
} // namespace tavio
