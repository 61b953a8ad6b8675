#include "platform/DescriptorBudget.h"

#include "net/HttpSocket.h"
#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

/// A process that may hold the whole reserve, what it holds beside its connections, and room for a few of
/// them.
struct FakeDescriptors final : Descriptors {
    static constexpr std::size_t HELD = 3 * DescriptorBudget::RESERVE;

    std::size_t limit() const override
    {
        return fixedLimit.value_or(DescriptorBudget::RESERVE + HELD + room);
    }
    std::size_t heldBesidesConnections() const override { return heldBesides; }

    std::size_t room = 2;
    std::size_t heldBesides = HELD;
    std::optional<std::size_t> fixedLimit;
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
    HttpSocket& load(const QString& name, const QString& host = "near", Lane lane = Lane::SESSION)
    {
        auto& client = clients.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, host));
        client->set_lane(lane);
        client->onData = [this, name](const HttpSocketRequest&) { notices.append(name + " answered"); };
        client->onError = [this, name](const QString&) { notices.append(name + " failed"); };
        client->load("/");
        return *client;
    }

    /// A login, which listens late, as a server's does.
    HttpSocket& login(const QString& name, const QString& host = "near")
    {
        HttpSocket& client = load(name, host, Lane::LOGIN);
        client.lateListening = LATE_LISTENING;
        client.onGivenUp = [this, name](const QString&) { notices.append(name + " given up"); };
        return client;
    }

    HttpSocket& logout(const QString& name)
    {
        auto& client = clients.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, "near"));
        client->set_lane(Lane::LOGOUT);
        client->needsAnswer = false;
        client->onData = [this, name](const HttpSocketRequest&) { notices.append(name + " done"); };
        client->load("/logout");
        return *client;
    }

    static constexpr auto LATE_LISTENING = 30s;

    /// A stream's client on screen, which notes its pictures.
    HttpSocket& camera(const QString& name)
    {
        HttpSocket& client =
            *clients.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, "near"));
        client.set_isUrgent(true);
        client.onData = [this, name](const HttpSocketRequest&) { notices.append(name + " picture"); };
        return client;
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
    auto busy = connect("busy");
    descriptors.heldBesides += 1;
    auto third = connect("third");
    EXPECT_TRUE(third->isWaiting()) << "A file that the app opened takes the place";

    // Nothing that the app can see frees the place, yet the one that waits looks again while others are open.
    descriptors.heldBesides += 1;
    first.reset();
    network.flush();
    EXPECT_TRUE(third->isWaiting());
    descriptors.heldBesides -= 2;
    clock.advance(DescriptorBudget::RETRY_INTERVAL);
    EXPECT_THAT(notices, ElementsAre("busy connected", "third dialing", "third connected"));
    EXPECT_EQ(budget.waitingCount(), 0U);
}

/// Clients that connect at once, as a camera's stream does, but ask for nothing yet.
TEST_F(DescriptorBudgetTest, AConnectionThatCarriesNoRequestNeverHoldsBackOneThatDoes)
{
    std::vector<std::unique_ptr<HttpSocket>> unused;
    for (const QString host : {"near", "silent", "near"}) {
        auto& client = unused.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, host));
        client->onData = [this, host](const HttpSocketRequest&) { notices.append(host + " answered"); };
        client->onError = [this, host](const QString&) { notices.append(host + " failed"); };
    }
    network.flush();
    EXPECT_EQ(budget.waitingCount(), 0U) << "The third waits with no request, and takes no turn";

    load("first");
    load("second", "silent");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("first answered"));
    EXPECT_EQ(budget.openCount(), 2U);

    // The one that waited without a request connects when it has one, and the one closed for room again,
    // each in the place of one whose request has been answered.
    unused[2]->load("/");
    unused[0]->load("/");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("first answered", "near answered", "near answered"));
    EXPECT_THAT(network.paths(), SizeIs(3));
}

TEST_F(DescriptorBudgetTest, WhatServesTheScreenWaitsBeforeTheRestAndIsNotClosedBetweenItsRequests)
{
    const auto camera = [this](const QString& name) -> HttpSocket& {
        HttpSocket& client =
            *clients.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, "near"));
        client.set_isUrgent(true);
        client.onData = [this, name](const HttpSocketRequest&) { notices.append(name + " picture"); };
        return client;
    };
    HttpSocket& gate = camera("gate");
    gate.load("/");
    load("busy", "silent");
    network.flush();
    load("login");
    HttpSocket& lobby = camera("lobby");
    lobby.load("/");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("gate picture", "lobby picture"))
        << "The screen goes first, and only a camera makes room for another";

    load("list");
    gate.load("/");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("gate picture", "lobby picture", "gate picture"));
    EXPECT_EQ(budget.waitingCount(), 2U);

    gate.set_isUrgent(false); // Its camera has left the screen: now it makes room, in the order asked.
    network.flush();
    EXPECT_THAT(notices, ElementsAre("gate picture", "lobby picture", "gate picture", "login answered",
                                     "list answered"));
}

/// Servers whose connections never finish, as a central server may list thousands.
TEST_F(DescriptorBudgetTest, ALoginThatIsStillConnectingWaitsAgainForWhatTheUserAskedFor)
{
    descriptors.room = 4;
    load("early", "silent", Lane::LOGIN);
    const HttpSocket& late = load("late", "silent", Lane::LOGIN);
    network.hold("/");
    load("busy");
    load("busy");
    network.flush();
    load("list");
    network.flush();
    EXPECT_THAT(network.paths(), SizeIs(3)) << "The list went out";
    EXPECT_THAT(network.connections(), SizeIs(5));

    // The login that was put off connects again once there is room, and its wait does not count against its
    // idle limit.
    clock.advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(notices, UnorderedElementsAre("early failed", "busy failed", "busy failed", "list failed"));
    EXPECT_TRUE(late.get_isLoading());
    EXPECT_THAT(network.connections(), SizeIs(6));
    clock.advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(notices.sliced(4), ElementsAre("late failed"));
}

/// Where the limit is so small that the cameras on screen always have a request waiting, the rest once waited
/// for ever.
TEST_F(DescriptorBudgetTest, EachLaneAfterABusyOneHasATurnEveryLongestWait)
{
    descriptors.room = 1;
    network.serve("/", [this](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
        clock.after(this, 100ms, [&connection = request.connection] { connection.send(httpReply(200)); });
        return std::nullopt;
    });
    for (const QString name : {"gate", "lobby"}) {
        HttpSocket& client = camera(name);
        client.onData = [this, &client](const HttpSocketRequest&) {
            clock.after(&client, 0ms, [&client] { client.load("/"); });
        };
        client.load("/");
    }
    load("first");
    load("second");
    clock.advance(DescriptorBudget::LONGEST_WAIT - 1ms);
    EXPECT_THAT(notices, IsEmpty());
    clock.advance(300ms);
    EXPECT_THAT(notices, ElementsAre("first answered")) << "One turn, and the busy lane goes on";
    clock.advance(DescriptorBudget::LONGEST_WAIT);
    EXPECT_THAT(notices, ElementsAre("first answered", "second answered"));
    const auto requests = network.paths().size();
    clock.advance(1s);
    EXPECT_GT(network.paths().size(), requests) << "The busy lane goes on";
}

/// The screen's lane once waited behind the overdue one, and a logout behind both.
TEST_F(DescriptorBudgetTest, ALaneThatFindsNoRoomHoldsNoLogoutBack)
{
    descriptors.room = 1;
    network.hold("/");
    camera("gate").load("/");
    load("list");
    clock.advance(DescriptorBudget::LONGEST_WAIT);
    EXPECT_EQ(budget.waitingCount(), 1U) << "The list is overdue, and finds no room";
    logout("end");
    network.flush();
    EXPECT_THAT(network.paths("/logout"), SizeIs(1));
}

/// Logins answered late once held every place, and the cameras of the server already listed waited behind
/// them: logins hold half the places at the most, and one beyond the budget where it has none to share.
TEST_F(DescriptorBudgetTest, TheCamerasOnScreenNeverWaitForLoginsThatAreAnsweredLate)
{
    static constexpr auto ANSWER_DELAY = 12s;
    constexpr int LOGINS = 6;
    network.serve("/login", [this](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
        clock.after(this, ANSWER_DELAY,
                    [&connection = request.connection] { connection.send(httpReply(200)); });
        return std::nullopt;
    });
    for (const std::size_t room : {1, 2, 4, 10}) {
        SCOPED_TRACE(room);
        descriptors.room = room;
        const auto logouts = network.paths("/logout").size();
        for (int index = 0; index < LOGINS; ++index) {
            const QString name = "login" + QString::number(index);
            auto& client =
                clients.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, "near"));
            client->set_lane(Lane::LOGIN);
            client->lateListening = LATE_LISTENING;
            client->onData = [this, name](const HttpSocketRequest&) { logout(name); };
            client->load("/login");
        }
        network.flush();
        HttpSocket& gate = camera("gate");
        int pictures = 0;
        gate.onData = [this, &gate, &pictures](const HttpSocketRequest&) {
            ++pictures;
            clock.after(&gate, 200ms, [&gate] { gate.load("/"); });
        };
        gate.load("/");
        network.flush();
        EXPECT_EQ(pictures, 1) << "At once";
        for (int second = 1; second <= 2 * LOGINS * ANSWER_DELAY / 1s; ++second) {
            const int before = pictures;
            clock.advance(1s);
            ASSERT_GT(pictures, before) << "No picture in second " << second;
        }
        EXPECT_EQ(network.paths("/logout").size() - logouts, LOGINS) << "Every session is answered and ended";
        clients.clear();
        network.flush();
    }
}

/// A login that comes late brings the cookie of a session that must be ended. Its connection once went to
/// make room as soon as its idle limit had passed, and its answer was never heard.
TEST_F(DescriptorBudgetTest, ALoginThatHasGoneOutKeepsItsConnectionUntilItIsAnsweredOrItsListeningEnds)
{
    descriptors.room = 1;
    network.hold("/");
    login("first");
    network.flush();
    login("next");
    clock.advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(notices, ElementsAre("first given up"));
    EXPECT_EQ(budget.waitingCount(), 1U) << "The login beyond the logins' share waits behind it";
    network.answer("/", httpReply(200));
    EXPECT_THAT(notices, ElementsAre("first given up", "first answered"));
    EXPECT_THAT(network.paths(), SizeIs(2)) << "Then the next one goes";

    network.answer("/", httpReply(200));
    login("second");
    network.flush();
    login("other");
    clock.advance(HttpSocket::IDLE_LIMIT + LATE_LISTENING - 1ms);
    EXPECT_EQ(budget.waitingCount(), 1U);
    clock.advance(1ms);
    EXPECT_THAT(notices.sliced(3), ElementsAre("second given up", "second failed"));
    EXPECT_THAT(network.paths(), SizeIs(4)) << "Its listening has ended";
}

/// At the exit, logins on their way held every place until the process ended, and a session was left open.
TEST_F(DescriptorBudgetTest, LogoutsGoOutWhereRequestsThatNeedTheirAnswersHoldEveryPlace)
{
    network.hold("/");
    login("north");
    load("list");
    network.flush();
    login("south");
    logout("first");
    logout("second");
    network.flush();
    EXPECT_THAT(network.paths("/logout"), SizeIs(2));
    EXPECT_THAT(notices, ElementsAre("first done")) << "Closed for the next once it had gone out";
    EXPECT_EQ(budget.waitingCount(), 1U) << "Only the login beyond the logins' share waits";
}

/// Hosts that never finish connecting once held every place for their whole idle limit.
TEST_F(DescriptorBudgetTest, ALoginThatCannotConnectGivesItsPlaceOnceToOneThatHasHadNoTurn)
{
    descriptors.room = 1;
    login("dead", "silent");
    login("other", "silent");
    login("good");
    clock.advance(2 * DescriptorBudget::LONGEST_WAIT);
    EXPECT_THAT(notices, ElementsAre("good answered"));

    // Each has its whole idle limit on its second turn, so that one that connects slowly still does.
    clock.advance(HttpSocket::IDLE_LIMIT - 1ms);
    EXPECT_THAT(notices, SizeIs(1));
    clock.advance(1ms);
    EXPECT_THAT(notices, ElementsAre("good answered", "dead failed"));
    clock.advance(HttpSocket::IDLE_LIMIT - 1ms);
    EXPECT_THAT(notices, SizeIs(2));
    clock.advance(1ms);
    EXPECT_THAT(notices, ElementsAre("good answered", "dead failed", "other failed"));
}

TEST_F(DescriptorBudgetTest, ARequestThatNeedsNoAnswerGivesUpItsPlaceOnceItHasGoneOut)
{
    network.hold("/");
    HttpSocket& logout =
        *clients.emplace_back(std::make_unique<HttpSocket>(Transport{budget, clock}, "near"));
    logout.needsAnswer = false;
    logout.onData = [this](const HttpSocketRequest& reply) { notices.append(QString::number(reply.status)); };
    logout.load("/");
    load("other");
    network.flush();
    load("third");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("-1")) << "Its close ended it, with no reply";
    EXPECT_EQ(budget.waitingCount(), 0U);
    EXPECT_THAT(network.paths(), SizeIs(3));
}

TEST_F(DescriptorBudgetTest, AnyLimitLeavesRoomForConnectionsAndAlwaysForOne)
{
    struct Case {
        std::size_t limit;
        std::size_t connections;
    };
    for (const auto& [limit, connections] :
         {Case{48, 22}, Case{64, 33}, Case{1024, 1024 - 64 - 10}, Case{13, 1}}) {
        descriptors.fixedLimit = limit;
        descriptors.heldBesides = 10;
        DescriptorBudget small(network, clock, descriptors);
        std::vector<std::unique_ptr<TcpSocket>> sockets;
        for (std::size_t count = 0; count <= connections; ++count)
            sockets.push_back(small.connect("silent", 80));
        EXPECT_EQ(small.openCount(), connections) << limit;
        EXPECT_EQ(small.waitingCount(), 1U) << limit;
    }

    // Where the app's own files leave no more than the spare, even the one would take what a thread needs.
    descriptors.fixedLimit = 10 + DescriptorBudget::SPARE;
    DescriptorBudget full(network, clock, descriptors);
    auto socket = full.connect("near", 80);
    socket->setIdle(false);
    socket->onError.add(this, [this](const QString& text) { notices.append(text); });
    network.flush();
    EXPECT_THAT(notices, ElementsAre("Too many open files"));
    EXPECT_EQ(full.openCount(), 0U);
}

} // namespace
} // namespace tavio
