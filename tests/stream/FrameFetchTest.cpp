/*
 * Drives a FrameFetch against a scripted network on a manual clock, so that hangs, late replies
 * and resends play out without real waiting. A test scripts the server, calls load, moves the
 * clock, and then checks the log of replies and errors along with the requests sent and the
 * connections open. The cases contrast a trusted server, which gets a single sending, with one in
 * doubt, where a second sending may run beside the first and the first complete reply settles the
 * load.
 */
#include "stream/FrameFetch.h"

#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const QByteArray PICTURE = httpReply(200, "\xFF\xD8\xFF picture");
// Index of the first body byte: indexOf finds where the blank line's four characters start, and 4
// steps past them. PICTURE has to be defined above, as it is initialised first.
const qsizetype HEAD_END = PICTURE.indexOf("\r\n\r\n") + 4;

class FrameFetchTest : public testing::Test, public Owner {
protected:
    FrameFetchTest()
    {
        fetch->onReply = [this](const HttpSocketRequest& reply) {
            // Replies and errors share one list, so a test can check their order and that nothing
            // was reported twice.
            outcomes.append("reply " + QString::number(reply.status));
            answeredAt = clock.now();
        };
        fetch->onError = [this](const QString& text) { outcomes.append(text); };
    }

    /// A server that sends the reply after a delay, or only the first bytes of it and then nothing.
    ScriptedNetwork::Handler serverThat(Clock::Duration delay, qsizetype bytes = PICTURE.size())
    {
        return [this, delay, bytes](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
            // Rounding up to whole milliseconds keeps a reply from leaving before its delay is
            // over. The bytes are copied into the callback, but the connection is held by
            // reference.
            clock.after(
                this, std::chrono::ceil<std::chrono::milliseconds>(delay),
                [&connection = request.connection, part = PICTURE.first(bytes)] { connection.send(part); });
            // No value means no immediate reply; the timer above sends the bytes later.
            return std::nullopt;
        };
    }

    /// Advances in steps, and notes the most connections that were open at once.
    void advance(Clock::Duration duration)
    {
        for (Clock::Duration passed{}; passed < duration; passed += 100ms) {
            // The last step is cut to what remains: 250 ms runs as 100, 100 and 50. Connections
            // are counted only after a step, so one that opens and closes within a step goes
            // unnoticed.
            clock.advance(std::min<Clock::Duration>(100ms, duration - passed));
            mostOpen = std::max(mostOpen, network.openConnectionCount());
        }
    }

    /// A request that its server leaves unanswered for a while, so that the stream has failed.
    void loadOnAHungServer()
    {
        network.hold("/");
        fetch->set_isInDoubt(true);
        fetch->load("/frame");
        // Longer than the 10 s idle limit, so the first sending has timed out by now.
        advance(15s);
    }

    // Order matters: the network is built on the clock and the fetch on the network's transport,
    // and destruction runs the other way round.
    ManualClock clock;
    ScriptedNetwork network{clock};
    std::unique_ptr<FrameFetch> fetch = std::make_unique<FrameFetch>(
        network.transport(), std::make_unique<HttpSocket>(network.transport(), "cam.local", 8080));
    QStringList outcomes;
    Clock::TimePoint answeredAt;
    // High-water mark over the whole test; it is not reset between the rounds of a loop.
    int mostOpen = 0;
};

TEST_F(FrameFetchTest, WhileTheServerIsTrustedSendsOnceAndWaitsForItsIdleLimit)
{
    // 9 s stays just under the 10 s idle limit, so a slow reply still counts.
    network.serve("/", serverThat(9s));
    fetch->load("/frame");
    fetch->load("/frame");
    advance(9s);
    EXPECT_THAT(outcomes, ElementsAre("reply 200"));

    network.hold("/");
    fetch->load("/frame");
    advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(outcomes, ElementsAre("reply 200", "The server has not answered for 10 s"));
    // One request for the first two loads together, since the second came while the first was
    // pending, and one for the third.
    EXPECT_THAT(network.requests(), SizeIs(2));
    EXPECT_EQ(mostOpen, 1);
}

/// Each sending once closed 2 s after the next one went out, so that a server slower than 4 s after a
/// failure was never heard again.
TEST_F(FrameFetchTest, InDoubtHearsAServerThatComesBackAnsweringLateOrAtOnceOnTwoConnectionsAtMost)
{
    const struct {
        Clock::Duration delay;
        // For the servers that answer late, the bound is the delay plus 12 s: 3 s gives 15 s, 9 s
        // gives 21 s.
        Clock::Duration heardWithin;
    } servers[] = {{0s, 2s}, {3s, 15s}, {5s, 17s}, {7s, 19s}, {9s, 21s}};
    for (const auto& [delay, heardWithin] : servers) {
        SCOPED_TRACE(testing::Message() << std::chrono::duration<double>(delay).count() << " s late");
        loadOnAHungServer();
        EXPECT_THAT(outcomes, IsEmpty()) << "A sending that fails leaves the other to answer";

        const Clock::TimePoint back = clock.now();
        network.serve("/", serverThat(delay));
        advance(heardWithin);
        ASSERT_THAT(outcomes, SizeIs(1));
        EXPECT_LE(answeredAt - back, heardWithin);
        EXPECT_LE(mostOpen, 2);
        EXPECT_EQ(network.openConnectionCount(), 1) << "The one that answered serves on";
        outcomes.clear();
    }
}

/// A hang inside a reply once waited out the idle limit: pictures came back 6 s after the server, not 2.
TEST_F(FrameFetchTest, InDoubtHearsAServerThatHungWhereverItHungWithinTwoSecondsOfItsReturn)
{
    const struct {
        const char* name;
        qsizetype bytes;
    } hangs[] = {
        {"before the first byte", 0},
        {"after one byte", 1},
        {"inside the header", HEAD_END - 3},
        {"half-way through the picture", HEAD_END + (PICTURE.size() - HEAD_END) / 2},
    };
    // Set once for all rounds, so the doubt has to outlast a complete reply.
    fetch->set_isInDoubt(true);
    for (const auto& [name, bytes] : hangs) {
        SCOPED_TRACE(name);
        // Resends during the hang meet the same handler, so they too get only the first bytes.
        network.serve("/", serverThat(0s, bytes));
        fetch->load("/frame");
        advance(15s);
        ASSERT_THAT(outcomes, IsEmpty());

        const Clock::TimePoint back = clock.now();
        network.serve("/", PICTURE);
        advance(FrameFetch::RESEND_SILENCE);
        ASSERT_THAT(outcomes, SizeIs(1));
        EXPECT_LE(answeredAt - back, FrameFetch::RESEND_SILENCE);
        EXPECT_LE(mostOpen, 2);
        outcomes.clear();
    }
}

TEST_F(FrameFetchTest, InDoubtNeverSendsAgainBesideAReplyWhoseBytesKeepComing)
{
    network.serve("/", [this](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
        // Byte n leaves at n seconds. The whole reply takes longer than the idle limit, so it gets
        // through only if silence is what counts, not total time.
        for (qsizetype byte = 0; byte < PICTURE.size(); ++byte)
            clock.after(this, byte * 1s, [&connection = request.connection, byte] {
                connection.send(PICTURE.sliced(byte, 1));
            });
        return std::nullopt;
    });
    fetch->set_isInDoubt(true);
    fetch->load("/frame");
    advance(PICTURE.size() * 1s);
    EXPECT_THAT(outcomes, ElementsAre("reply 200"));
    EXPECT_THAT(network.requests(), SizeIs(1));
}

/// An answer from further back would be a picture out of order.
TEST_F(FrameFetchTest, TheFirstCompleteAnswerWinsAndClosesTheOther)
{
    fetch->set_isInDoubt(true);
    for (const std::size_t first : {0U, 1U}) {
        SCOPED_TRACE(first == 0 ? "the kept sending first" : "the newest first");
        const std::size_t before = network.requests().size();
        network.hold("/");
        fetch->load("/frame");
        // The extra 100 ms carries the clock past the threshold, so the second sending is out.
        advance(FrameFetch::RESEND_SILENCE + 100ms);
        ASSERT_THAT(network.requests(), SizeIs(before + 2));
        auto& winner = network.requests()[before + first].connection;
        // Picks the other of the two: with first 0 it is before + 1, with first 1 it is before +
        // 0.
        auto& loser = network.requests()[before + 1 - first].connection;

        winner.send(PICTURE);
        EXPECT_THAT(outcomes, ElementsAre("reply 200"));
        EXPECT_FALSE(loser.isOpen());
        // A late reply on the closed connection must leave no "reply 500" in the log.
        loser.send(httpReply(500));
        EXPECT_THAT(outcomes, ElementsAre("reply 200"));

        network.serve("/", PICTURE);
        fetch->load("/frame");
        network.flush();
        EXPECT_THAT(outcomes, ElementsAre("reply 200", "reply 200"));
        // Compares addresses, so the new request must have used the very same connection object.
        EXPECT_EQ(&network.lastRequest().connection, &winner) << "The connection that answered serves on";
        outcomes.clear();
    }
}

TEST_F(FrameFetchTest, FailsOnlyOnceEverySendingHasFailedAndTellsOfABreakBetweenRequests)
{
    network.hold("/");
    fetch->set_isInDoubt(true);
    fetch->load("/frame");
    advance(FrameFetch::RESEND_SILENCE + 100ms);
    network.requests()[0].connection.fail("Link down");
    EXPECT_THAT(outcomes, IsEmpty());
    network.answer("/", PICTURE);
    EXPECT_THAT(outcomes, ElementsAre("reply 200"));

    // Set before the close, so any attempt to reconnect is refused. The break itself stays silent,
    // and the error appears only with the next load.
    network.unreachableHosts = {"cam.local"};
    network.connections().back().close();
    EXPECT_THAT(outcomes, ElementsAre("reply 200")) << "A server may close an idle connection";
    fetch->load("/frame");
    advance(1s);
    EXPECT_THAT(outcomes, ElementsAre("reply 200", "Connection refused"));
}

TEST_F(FrameFetchTest, SendsNothingMoreOnceTheSessionOfItsCookieHasEnded)
{
    const auto session = std::make_shared<Lifetime>();
    auto client = std::make_unique<HttpSocket>(network.transport(), "cam.local", 8080);
    client->session = session;
    // Replaces the fixture's fetch and with it the callbacks set in the constructor, so onError is
    // set anew below.
    fetch = std::make_unique<FrameFetch>(network.transport(), std::move(client));
    fetch->onError = [this](const QString&) { outcomes.append("error"); };

    network.hold("/");
    fetch->set_isInDoubt(true);
    fetch->load("/frame");
    network.flush();
    // Ends only after the first request has gone out, so both the pending load and a later one are
    // covered.
    session->end();
    advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(outcomes, ElementsAre("error"));
    fetch->load("/frame");
    advance(HttpSocket::IDLE_LIMIT);
    EXPECT_THAT(outcomes, ElementsAre("error", "error"));
    EXPECT_THAT(network.paths(), ElementsAre("/frame")) << "Neither a resend nor the next request goes out";
}

TEST_F(FrameFetchTest, AbandoningClosesEveryConnectionWithoutAWord)
{
    network.hold("/");
    fetch->set_isInDoubt(true);
    fetch->load("/frame");
    advance(FrameFetch::RESEND_SILENCE + 100ms);
    fetch->abandon();
    // Runs well past the idle limit, so a leftover timer would show up as an error or a third
    // request.
    advance(30s);
    EXPECT_EQ(network.openConnectionCount(), 0);
    EXPECT_THAT(network.requests(), SizeIs(2));
    EXPECT_THAT(outcomes, IsEmpty());
}

} // namespace
} // namespace tavio
