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

#include <ranges>

namespace tavio {
namespace {

using testing::ElementsAre;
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

    /// Gives the name these addresses, and their hosts these ways to take a connection.
    void play(const QString& addresses)
    {
        resolver.names[NAME].clear();
        network.silentHosts.clear();
        network.unreachableHosts.clear();
        network.slowHosts.clear();
        for (const QString& entry : addresses.split(u' ', Qt::SkipEmptyParts)) {
            const QString host = entry.section(u'/', 0, 0);
            const QString way = entry.section(u'/', 1);
            resolver.names[NAME].append(QHostAddress(host));
            if (way == u"silent")
                network.silentHosts.append(host);
            else if (way == u"refused")
                network.unreachableHosts.append(host);
            else if (!way.isEmpty())
                network.slowHosts[host] = std::chrono::milliseconds(way.toInt());
        }
    }

    std::ranges::subrange<std::deque<ScriptedNetwork::Connection>::iterator> sinceSeen()
    {
        auto& connections = network.connections();
        return {connections.begin() + static_cast<std::ptrdiff_t>(seen), connections.end()};
    }

    /// The hosts dialled since `seen`, each with the millisecond in which it was.
    QString dialled()
    {
        QStringList found;
        for (const auto& connection : sinceSeen()) {
            const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(connection.time - start);
            found.append(QString("%1@%2").arg(connection.host).arg(at.count()));
        }
        return found.join(u' ');
    }

    QString openHosts()
    {
        QStringList found;
        for (const auto& connection : sinceSeen()) {
            if (connection.isOpen())
                found.append(connection.host);
        }
        return found.join(u' ');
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
    const struct Case {
        const char* name;

        /// As the resolver gives them, each with how it takes a connection: at once, or silent, refused, or
        /// after some milliseconds.
        const char* addresses;

        /// Each attempt, with the millisecond in which it dialled; and those open at the end.
        const char* dialled;
        const char* open;
        const char* outcome;
        QString host = NAME;
    } cases[] = {
        {"first silent", "10.0.0.1/silent 10.0.0.2", "10.0.0.1@0 10.0.0.2@250", "10.0.0.2",
         "answered at 250"},
        {"first refused", "10.0.0.1/refused 10.0.0.2", "10.0.0.1@0 10.0.0.2@0", "10.0.0.2", "answered at 0"},
        {"first slow, yet before the second", "10.0.0.1/400 10.0.0.2/300", "10.0.0.1@0 10.0.0.2@250",
         "10.0.0.1", "answered at 400"},
        {"the last refused while the first still dials", "10.0.0.1/1000 10.0.0.2/refused",
         "10.0.0.1@0 10.0.0.2@250", "10.0.0.1", "answered at 1000"},
        {"every one refused", "10.0.0.1/refused 10.0.0.2/refused", "10.0.0.1@0 10.0.0.2@0", "",
         "Connection refused at 0"},
        {"every one silent", "10.0.0.1/silent 10.0.0.2/silent", "10.0.0.1@0 10.0.0.2@250", "",
         "The server has not answered for 10 s at 10000"},
        {"one address, silent", "10.0.0.1/silent", "10.0.0.1@0", "",
         "The server has not answered for 10 s at 10000"},
        {"one address, slow", "10.0.0.1/3000", "10.0.0.1@0", "10.0.0.1", "answered at 3000"},
        {"a literal address, silent", "10.0.0.1/silent", "10.0.0.1@0", "",
         "The server has not answered for 10 s at 10000", "10.0.0.1"},
        {"an unknown name", "", "", "", "Host not found at 0"},
        {"families alternate, from the first's",
         "2001:db8::1/silent 2001:db8::2/silent 10.0.0.1/silent 10.0.0.2",
         "2001:db8::1@0 10.0.0.1@250 2001:db8::2@500 10.0.0.2@750", "10.0.0.2", "answered at 750"},
        {"families alternate, from IPv4", "10.0.0.1/1000 10.0.0.2/1000 2001:db8::1/1000",
         "10.0.0.1@0 2001:db8::1@250 10.0.0.2@500", "10.0.0.1", "answered at 1000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        seen = network.connections().size();
        notices.clear();
        start = clock.now();
        play(test.addresses);

        load(test.host);
        clock.advance(HttpSocket::IDLE_LIMIT);
        EXPECT_THAT(notices, ElementsAre(test.outcome));
        EXPECT_EQ(dialled(), test.dialled);
        EXPECT_EQ(openHosts(), test.open) << "The others are closed";
        EXPECT_EQ(budget.openCount(), QString(test.open).isEmpty() ? 0U : 1U);
        clients.clear();
        EXPECT_EQ(budget.openCount(), 0U);
    }
}

/// Once connected, a failure is the connection's own: the name's next address would be another server's
/// fresh connection, on which the request would go twice.
TEST_F(AddressRaceTest, ABreakOfTheConnectionMadeIsPassedOn)
{
    play("10.0.0.1 10.0.0.2");
    network.hold("/");
    load();
    network.flush();
    network.connections().front().fail("Connection reset");
    clock.advance(1s);
    EXPECT_THAT(notices, ElementsAre("Connection reset at 0"));
    EXPECT_EQ(dialled(), "10.0.0.1@0");
}

/// Each attempt is a connection of the budget: it waits for its place, and its delay runs once it dials.
TEST_F(AddressRaceTest, EachAttemptWaitsForItsPlaceInTheBudgetAndIsTimedFromItsDial)
{
    room.connections = 2;
    play("10.0.0.1/silent 10.0.0.2");
    network.silentHosts.append("10.0.0.9");
    auto first = budget.connect("10.0.0.9", 80);
    auto second = budget.connect("10.0.0.9", 80);
    resolver.lookupTime = 100ms;
    auto socket = dial();
    EXPECT_FALSE(socket->isWaiting()) << "A look-up counts against the idle limit";

    clock.advance(1s);
    EXPECT_TRUE(socket->isWaiting());
    EXPECT_EQ(dialled(), "10.0.0.9@0 10.0.0.9@0");
    first.reset();
    network.flush();
    EXPECT_THAT(notices, ElementsAre("dialing at 1000"));

    clock.advance(AddressRace::ATTEMPT_DELAY);
    EXPECT_EQ(dialled(), "10.0.0.9@0 10.0.0.9@0 10.0.0.1@1000 10.0.0.2@1250")
        << "Beside an attempt that dials, the next has a place of its own";
    EXPECT_THAT(notices, ElementsAre("dialing at 1000", "connected at 1250"));
    EXPECT_EQ(openHosts(), "10.0.0.9 10.0.0.2");
}

/// Where the budget has no place, an attempt beside another may have one beyond it; but one at a time.
TEST_F(AddressRaceTest, OneAttemptBesideAnotherMayGoBeyondTheBudget)
{
    room.connections = 0;
    play("10.0.0.1/silent 10.0.0.2/silent 10.0.0.3");
    auto socket = dial();
    clock.advance(3 * AddressRace::ATTEMPT_DELAY);
    EXPECT_EQ(dialled(), "10.0.0.1@0 10.0.0.2@250");
    EXPECT_EQ(budget.waitingCount(), 1U) << "The third waits for a place";
    EXPECT_THAT(notices, IsEmpty());
}

/// A login that is still connecting steps back for what the user asked for, and waits again.
TEST_F(AddressRaceTest, AnAttemptThatIsPutOffStartsItsDelayAgainWhenItDialsAgain)
{
    room.connections = 4;
    play("10.0.0.1/silent 10.0.0.2/silent");
    network.silentHosts.append({"10.0.0.9", "10.0.0.7"});
    network.hold("/");
    auto busy = budget.connect("10.0.0.9", 80);
    auto held = budget.connect("10.0.0.9", 80);
    // Another login holds the place that a login may always have.
    auto other = budget.connect("10.0.0.7", 80);
    other->setIdle(false);
    other->setLane(Lane::LOGIN);
    auto login = dial(Lane::LOGIN);
    clock.advance(100ms);
    HttpSocket& list = load("10.0.0.8");
    clock.advance(400ms);
    EXPECT_TRUE(login->isWaiting());
    EXPECT_EQ(budget.waitingCount(), 1U) << "No next attempt while the first waits";

    list.abandon();
    busy.reset();
    clock.advance(AddressRace::ATTEMPT_DELAY);
    EXPECT_EQ(dialled(),
              "10.0.0.9@0 10.0.0.9@0 10.0.0.7@0 10.0.0.1@0 10.0.0.8@100 10.0.0.1@500 10.0.0.2@750");
    EXPECT_THAT(notices, ElementsAre("dialing at 500"));
}

/// The budget closes an idle connection for room; its owner hears of it as of a server's close.
TEST_F(AddressRaceTest, ACloseForRoomEndsTheRace)
{
    room.connections = 2;
    play("10.0.0.1/silent 10.0.0.2/silent");
    auto socket = dial();
    socket->setIdle(true);
    clock.advance(AddressRace::ATTEMPT_DELAY);
    load("10.0.0.9");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("closed", "answered at 250"));
    EXPECT_EQ(openHosts(), "10.0.0.9");
    clock.advance(1s);
    EXPECT_EQ(dialled(), "10.0.0.1@0 10.0.0.2@250 10.0.0.9@250");
}

/// Its owner asks again before it hears of the close, and sends once the connection is made again.
TEST_F(AddressRaceTest, TheConnectionMadeIsClosedForRoomAndOpensAgainAsTheBudgetsOwnDo)
{
    room.connections = 2;
    play("10.0.0.1 10.0.0.2");
    HttpSocket& named = load();
    network.flush();
    load("10.0.0.9");
    network.flush();
    load("10.0.0.8");
    named.load("/");
    network.flush();
    EXPECT_THAT(notices, ElementsAre("answered at 0", "answered at 0", "answered at 0", "answered at 0"));
    EXPECT_THAT(network.paths(), ElementsAre("/", "/", "/", "/"));
    EXPECT_EQ(dialled(), "10.0.0.1@0 10.0.0.9@0 10.0.0.8@0 10.0.0.1@0");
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
