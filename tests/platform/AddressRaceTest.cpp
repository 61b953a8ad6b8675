#include "platform/AddressRace.h"

#include "net/HttpSocket.h"
#include "platform/DescriptorBudget.h"
#include "platform/HostLookup.h"
#include "platform/QtNetwork.h"
#include "platform/SystemClock.h"
#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

#include <map>
#include <ranges>

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr auto NAME = "camera.example";

/// Answers on the manual clock, with the addresses that it was given for each name.
struct FakeResolver final : Resolver {
    explicit FakeResolver(ManualClock& clock)
        : clock(clock)
    {
    }

    void resolve(const QString& host, Watch owner, Completion completion) override
    {
        clock.after(std::move(owner), lookupTime,
                    [this, host, completion] { completion(names.value(host)); });
    }

    ManualClock& clock;
    QMap<QString, QList<QHostAddress>> names;
    std::chrono::milliseconds lookupTime{0};
};

/// Room for this many connections beside what the app holds.
struct Room final : Descriptors {
    std::size_t limit() const override { return 4 * DescriptorBudget::RESERVE + connections; }
    std::size_t heldBesidesConnections() const override { return 3 * DescriptorBudget::RESERVE; }

    std::size_t connections = 100;
};

QList<QHostAddress> addresses(const QStringList& texts)
{
    QList<QHostAddress> found;
    for (const QString& text : texts)
        found.append(QHostAddress(text));
    return found;
}

class AddressRaceTest : public testing::Test, public Owner {
protected:
    AddressRaceTest() { network.serve("/", httpReply(200)); }

    std::chrono::milliseconds elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start);
    }

    /// A client that loads at once, and notes its outcome and when it came.
    HttpSocket& load(const QString& host = NAME, Lane lane = Lane::SESSION)
    {
        auto& client = clients.emplace_back(std::make_unique<HttpSocket>(Transport{race, clock}, host));
        client->set_lane(lane);
        client->onData = [this](const HttpSocketRequest&) {
            notices.append(QString("answered at %1").arg(elapsed().count()));
        };
        client->onError = [this](const QString& text) {
            notices.append(QString("%1 at %2").arg(text).arg(elapsed().count()));
        };
        client->load("/");
        return *client;
    }

    /// A bare connection with a request to carry, which notes what it hears.
    std::unique_ptr<TcpSocket> dial(Lane lane = Lane::SESSION)
    {
        auto socket = race.connect(NAME, 80);
        socket->setIdle(false);
        socket->setLane(lane);
        socket->onDialing.add(this,
                              [this] { notices.append(QString("dialing at %1").arg(elapsed().count())); });
        socket->onConnected.add(
            this, [this] { notices.append(QString("connected at %1").arg(elapsed().count())); });
        socket->onClose.add(this, [this] { notices.append("closed"); });
        return socket;
    }

    /// The hosts dialled since `seen`, each with its moment.
    QStringList dialled()
    {
        QStringList found;
        for (const auto& connection : network.connections() | std::views::drop(seen)) {
            const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(connection.time - start);
            found.append(QString("%1 at %2").arg(connection.host).arg(at.count()));
        }
        return found;
    }

    QStringList openHosts()
    {
        QStringList found;
        for (const auto& connection : network.connections() | std::views::drop(seen)) {
            if (connection.isOpen())
                found.append(connection.host);
        }
        return found;
    }

    ManualClock clock;
    Clock::TimePoint start = clock.now();
    ScriptedNetwork network{clock};
    Room room;
    DescriptorBudget budget{network, clock, room};
    FakeResolver resolver{clock};
    AddressRace race{budget, resolver, clock};
    std::vector<std::unique_ptr<HttpSocket>> clients;
    QStringList notices;
    std::size_t seen = 0;
};

TEST_F(AddressRaceTest, DialsTheNextAddressBesideOneThatHasNotConnectedAndTheFirstConnectionWins)
{
    using Hosts = QStringList;
    const struct Case {
        const char* name;
        QString host;
        Hosts addresses;
        Hosts silent;
        Hosts refused;
        std::map<QString, Clock::Duration> slow;
        Hosts dialled;
        Hosts open;
        QString outcome;
    } cases[] = {
        {"first silent",
         NAME,
         {"10.0.0.1", "10.0.0.2"},
         {"10.0.0.1"},
         {},
         {},
         {"10.0.0.1 at 0", "10.0.0.2 at 250"},
         {"10.0.0.2"},
         "answered at 250"},
        {"first refused",
         NAME,
         {"10.0.0.1", "10.0.0.2"},
         {},
         {"10.0.0.1"},
         {},
         {"10.0.0.1 at 0", "10.0.0.2 at 0"},
         {"10.0.0.2"},
         "answered at 0"},
        {"first slow, yet before the second",
         NAME,
         {"10.0.0.1", "10.0.0.2"},
         {},
         {},
         {{"10.0.0.1", 400ms}, {"10.0.0.2", 300ms}},
         {"10.0.0.1 at 0", "10.0.0.2 at 250"},
         {"10.0.0.1"},
         "answered at 400"},
        {"the last refused while the first still dials",
         NAME,
         {"10.0.0.1", "10.0.0.2"},
         {},
         {"10.0.0.2"},
         {{"10.0.0.1", 1s}},
         {"10.0.0.1 at 0", "10.0.0.2 at 250"},
         {"10.0.0.1"},
         "answered at 1000"},
        {"every one refused",
         NAME,
         {"10.0.0.1", "10.0.0.2"},
         {},
         {"10.0.0.1", "10.0.0.2"},
         {},
         {"10.0.0.1 at 0", "10.0.0.2 at 0"},
         {},
         "Connection refused at 0"},
        {"every one silent",
         NAME,
         {"10.0.0.1", "10.0.0.2"},
         {"10.0.0.1", "10.0.0.2"},
         {},
         {},
         {"10.0.0.1 at 0", "10.0.0.2 at 250"},
         {},
         "The server has not answered for 10 s at 10000"},
        {"one address, silent",
         NAME,
         {"10.0.0.1"},
         {"10.0.0.1"},
         {},
         {},
         {"10.0.0.1 at 0"},
         {},
         "The server has not answered for 10 s at 10000"},
        {"one address, slow",
         NAME,
         {"10.0.0.1"},
         {},
         {},
         {{"10.0.0.1", 3s}},
         {"10.0.0.1 at 0"},
         {"10.0.0.1"},
         "answered at 3000"},
        {"a literal address, silent",
         "10.0.0.1",
         {},
         {"10.0.0.1"},
         {},
         {},
         {"10.0.0.1 at 0"},
         {},
         "The server has not answered for 10 s at 10000"},
        {"an unknown name", NAME, {}, {}, {}, {}, {}, {}, "Host not found at 0"},
        {"families alternate, from the first's",
         NAME,
         {"2001:db8::1", "2001:db8::2", "10.0.0.1", "10.0.0.2"},
         {"2001:db8::1", "2001:db8::2", "10.0.0.1"},
         {},
         {},
         {"2001:db8::1 at 0", "10.0.0.1 at 250", "2001:db8::2 at 500", "10.0.0.2 at 750"},
         {"10.0.0.2"},
         "answered at 750"},
        {"families alternate, from IPv4",
         NAME,
         {"10.0.0.1", "10.0.0.2", "2001:db8::1"},
         {},
         {},
         {{"10.0.0.1", 1s}, {"10.0.0.2", 1s}, {"2001:db8::1", 1s}},
         {"10.0.0.1 at 0", "2001:db8::1 at 250", "10.0.0.2 at 500"},
         {"10.0.0.1"},
         "answered at 1000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        seen = network.connections().size();
        notices.clear();
        start = clock.now();
        resolver.names = {{NAME, addresses(test.addresses)}};
        network.silentHosts = test.silent;
        network.unreachableHosts = test.refused;
        network.slowHosts = test.slow;

        load(test.host);
        clock.advance(HttpSocket::IDLE_LIMIT);
        EXPECT_THAT(notices, ElementsAre(test.outcome));
        EXPECT_THAT(dialled(), ElementsAreArray(test.dialled));
        EXPECT_THAT(openHosts(), ElementsAreArray(test.open)) << "The others are closed";
        EXPECT_EQ(budget.openCount(), static_cast<std::size_t>(test.open.size()));
        clients.clear();
        EXPECT_EQ(budget.openCount(), 0U);
    }
}

/// Once connected, a failure is the connection's own: the name's next address would be another server's
/// fresh connection, on which the request would go twice.
TEST_F(AddressRaceTest, ABreakOfTheConnectionMadeIsPassedOn)
{
    resolver.names = {{NAME, addresses({"10.0.0.1", "10.0.0.2"})}};
    network.hold("/");
    load();
    network.flush();
    network.connections().front().fail("Connection reset");
    clock.advance(1s);
    EXPECT_THAT(notices, ElementsAre("Connection reset at 0"));
    EXPECT_THAT(dialled(), ElementsAre("10.0.0.1 at 0"));
}

/// Each attempt is a connection of the budget: it waits for its place, and its delay runs once it dials.
TEST_F(AddressRaceTest, EachAttemptWaitsForItsPlaceInTheBudgetAndIsTimedFromItsDial)
{
    room.connections = 2;
    resolver.names = {{NAME, addresses({"10.0.0.1", "10.0.0.2"})}};
    network.silentHosts = {"10.0.0.1", "10.0.0.9"};
    auto first = budget.connect("10.0.0.9", 80);
    auto second = budget.connect("10.0.0.9", 80);
    resolver.lookupTime = 100ms;
    auto socket = dial();
    EXPECT_FALSE(socket->isWaiting()) << "A look-up counts against the idle limit";

    clock.advance(1s);
    EXPECT_TRUE(socket->isWaiting());
    EXPECT_THAT(dialled(), ElementsAre("10.0.0.9 at 0", "10.0.0.9 at 0"));
    first.reset();
    network.flush();
    EXPECT_THAT(notices, ElementsAre("dialing at 1000"));

    clock.advance(DescriptorBudget::LONGEST_WAIT);
    EXPECT_FALSE(socket->isWaiting()) << "One attempt dials";
    EXPECT_EQ(budget.waitingCount(), 1U) << "The next waits for its place";
    EXPECT_THAT(dialled(), ElementsAre("10.0.0.9 at 0", "10.0.0.9 at 0", "10.0.0.1 at 1000"));

    second.reset();
    network.flush();
    EXPECT_THAT(notices, ElementsAre("dialing at 1000", "connected at 3000"));
    EXPECT_THAT(openHosts(), ElementsAre("10.0.0.2"));
    EXPECT_EQ(budget.openCount(), 1U);
}

/// A login that is still connecting steps back for what the user asked for, and waits again.
TEST_F(AddressRaceTest, AnAttemptThatIsPutOffStartsItsDelayAgainWhenItDialsAgain)
{
    room.connections = 2;
    resolver.names = {{NAME, addresses({"10.0.0.1", "10.0.0.2"})}};
    network.silentHosts = {"10.0.0.1", "10.0.0.2", "10.0.0.9"};
    network.hold("/");
    auto busy = budget.connect("10.0.0.9", 80);
    auto login = dial(Lane::LOGIN);
    clock.advance(100ms);
    HttpSocket& list = load("10.0.0.8");
    clock.advance(400ms);
    EXPECT_TRUE(login->isWaiting());
    EXPECT_EQ(budget.waitingCount(), 1U) << "No next attempt while the first waits";

    list.abandon();
    busy.reset();
    clock.advance(AddressRace::ATTEMPT_DELAY);
    EXPECT_THAT(dialled(), ElementsAre("10.0.0.9 at 0", "10.0.0.1 at 0", "10.0.0.8 at 100", "10.0.0.1 at 500",
                                       "10.0.0.2 at 750"));
    EXPECT_THAT(notices, ElementsAre("dialing at 500"));
}

/// The budget closes an idle connection for room; its owner hears of it as of a server's close.
TEST_F(AddressRaceTest, ACloseForRoomEndsTheRace)
{
    room.connections = 2;
    resolver.names = {{NAME, addresses({"10.0.0.1", "10.0.0.2"})}};
    network.silentHosts = {"10.0.0.1", "10.0.0.2"};
    auto socket = dial();
    socket->setIdle(true);
    clock.advance(AddressRace::ATTEMPT_DELAY);
    load("10.0.0.9");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("closed", "answered at 250"));
    EXPECT_THAT(openHosts(), ElementsAre("10.0.0.9"));
    clock.advance(1s);
    EXPECT_THAT(dialled(), ElementsAre("10.0.0.1 at 0", "10.0.0.2 at 250", "10.0.0.9 at 250"));
}

/// Its owner asks again before it hears of the close, and sends once the connection is made again.
TEST_F(AddressRaceTest, TheConnectionMadeIsClosedForRoomAndOpensAgainAsTheBudgetsOwnDo)
{
    room.connections = 2;
    resolver.names = {{NAME, addresses({"10.0.0.1", "10.0.0.2"})}};
    HttpSocket& named = load();
    network.flush();
    load("10.0.0.9");
    network.flush();
    load("10.0.0.8");
    named.load("/");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("answered at 0", "answered at 0", "answered at 0", "answered at 0"));
    EXPECT_THAT(network.paths(), ElementsAre("/", "/", "/", "/"));
    EXPECT_THAT(dialled(), ElementsAre("10.0.0.1 at 0", "10.0.0.9 at 0", "10.0.0.8 at 0", "10.0.0.1 at 0"));
}

/// Qt's own look-ups start threads with an event loop, which abort the process where it has no descriptor to
/// spare.
TEST(AddressRaceOverQtTest, LooksAHostNameUpWithoutAThreadOfQtsOwn)
{
    const auto qtThreads = [] {
        int count = 0;
        for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name("/proc/self/task/" + task + "/comm");
            count += name.open(QFile::ReadOnly) && name.readAll().startsWith("Thread (pooled)") ? 1 : 0;
        }
        return count;
    };
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    SystemClock clock;
    QtNetwork tcp;
    HostLookup lookup;
    AddressRace race(tcp, lookup, clock);
    const int before = qtThreads();
    QStringList notices;
    const Lifetime listening;
    auto socket = race.connect("localhost", server.serverPort());
    socket->onConnected.add(listening, [&notices] { notices.append("connected"); });
    socket->onError.add(listening, [&notices](const QString& text) { notices.append(text); });
    ASSERT_TRUE(waitUntil([&notices] { return !notices.empty(); }));
    EXPECT_THAT(notices, ElementsAre("connected"));
    EXPECT_EQ(qtThreads(), before);
}

} // namespace
} // namespace tavio
