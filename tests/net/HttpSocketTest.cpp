/*
 * Feeds scripted bytes to the HTTP client and checks what it writes, where it sees a reply end and
 * what it reports. The callbacks write into one list: a reply as status, blank and body, an error
 * as the word error, a security error as its text; comparing the list thus checks order and number
 * too. load() starts a request and gives the connection it went out on, which the test then
 * answers, closes or fails. Time moves by hand, so limits pass without waiting. Tests with many
 * cases renew the client for each, while the network and its record of connections carry on.
 */
#include "net/HttpSocket.h"

#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The body has a blank line and a header value has a colon, so the parser must stop at the first
// of each.
const QByteArray REPLY = httpReply(200, "two\r\n\r\nlines", {"Set-Cookie: WSID=abc; path=/", "Note: a: b"});

class HttpSocketTest : public testing::Test {
protected:
    HttpSocketTest() { renewClient(); }

    // Starts over with no cookie and no outcomes. The last `reply` stays, so a test that reads it
    // must first have received one.
    void renewClient()
    {
        outcomes.clear();
        client = std::make_unique<HttpSocket>(network.transport(), "cam.local");
        client->onData = [this](const HttpSocketRequest& received) {
            reply = received;
            outcomes.append(QString::number(reply.status) + u' ' + reply.data);
        };
        client->onError = [this](const QString&) { outcomes.append("error"); };
        client->onSecurityError = [this](const QString& text) { outcomes.append(text); };
    }

    ScriptedNetwork::Connection& load(const QString& path = "/")
    {
        // When the client is busy it drops the load, and the connection given is that of the
        // request still in progress.
        client->load(path);
        return network.lastRequest().connection;
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    std::unique_ptr<HttpSocket> client;
    HttpSocketRequest reply;
    QStringList outcomes;
};

TEST_F(HttpSocketTest, SendsItsRequestsOverOneConnectionWithTheCookieThatItWasGiven)
{
    load("/a?b=c").send(REPLY);
    EXPECT_EQ(network.lastRequest().bytes,
              "GET /a?b=c HTTP/1.1\r\nHost: cam.local:80\r\nConnection: Keep-alive\r\n\r\n");

    client->headers.insert("Extra", "é");
    // None of these cookie lines carries a value for WSID, so the one from the first reply has to
    // survive them.
    load("/d").send(httpReply(200, {}, {"Set-Cookie: other=1", "Set-Cookie: WSID", "Set-Cookie"}));
    EXPECT_EQ(network.lastRequest().bytes,
              "GET /d HTTP/1.1\r\nHost: cam.local:80\r\nConnection: Keep-alive\r\n"
              "Cookie: WSID=abc\r\nExtra: é\r\n\r\n");
    EXPECT_EQ(client->wsid, "abc");
    EXPECT_THAT(network.connections(), SizeIs(1));
}

TEST_F(HttpSocketTest, KeepsLineBreaksOffTheWire)
{
    // Line breaks are taken out and the rest is sent: "cam\r\nA: 1" becomes "camA: 1". Host,
    // cookie, header and path are each tried, since a break in any of them would begin a new
    // header line or end the head.
    client->bind("cam\r\nA: 1", 81);
    client->wsid = "x\nB: 2";
    client->headers.insert("C", "3\r\n\r\nGET");
    load("/a\rb");
    EXPECT_EQ(network.lastRequest().bytes,
              "GET /ab HTTP/1.1\r\nHost: camA: 1:81\r\nConnection: Keep-alive\r\n"
              "Cookie: WSID=xB: 2\r\nC: 3GET\r\n\r\n");
}

TEST_F(HttpSocketTest, FramesReplies)
{
    // Without a length, a 200 ends with the bytes that came along with its head, and a 204 has no
    // body; given a length of 2, even a 204 takes "ab". Repeated lengths pass when they agree, so
    // "2 , 2,2" reads as 2. A status that is no number is reported as 0. An empty list means that
    // the client still waits: for 4 of 10 bytes, for a head whose lines end in a bare \n, or for
    // the largest body allowed.
    const std::vector<std::pair<QByteArray, QStringList>> cases{
        {"HTTP/1.1 204 No Content\r\n\r\nextra", {"204 "}},
        {"HTTP/1.1 204 No Content\r\nContent-Length: 2\r\n\r\nab", {"204 ab"}},
        {"HTTP/1.1 200 OK\r\n\r\nso far", {"200 so far"}},
        {"HTTP/1.1 500\r\nContent-Length: 4\r\n\r\n1234extra", {"500 1234"}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\ncontent-length: 2\r\n\r\nab", {"200 ab"}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 2 , 2,2\r\n\r\nabc", {"200 ab"}},
        {"HTTP/1.1 fine\r\nContent-Length: 0\r\n\r\nextra", {"0 "}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n123456", {}},
        {"HTTP/1.1 200 OK\nContent-Length: 0\n\n", {}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 67108864\r\n\r\n", {}},
    };
    for (const auto& [bytes, expected] : cases) {
        renewClient();
        load().send(bytes);
        EXPECT_EQ(outcomes, expected) << bytes.toStdString();
    }
}

TEST_F(HttpSocketTest, ReadsHeaderNamesWithoutRegardToCaseAndValuesWithoutTheBlanksAround)
{
    // A and a are the same header, and the later value, 4, wins. A line without a colon becomes a
    // header with an empty value, and B keeps its second colon.
    load().send("HTTP/1.1 200 OK\r\nA: 1\r\nB:2: 3\r\na:\t4 \r\nBare\r\ncontent-length:4\r\n"
                "set-cookie:WSID=xyz\r\n\r\nbody and more");
    EXPECT_EQ(reply.data, "body");
    EXPECT_EQ(
        reply.headers,
        HttpHeaders(
            {{"A", "4"}, {"B", "2: 3"}, {"Bare", ""}, {"content-length", "4"}, {"set-cookie", "WSID=xyz"}}));
    EXPECT_EQ(reply.headers.value("Content-Length"), "4");
    EXPECT_EQ(reply.headers.value("Missing"), std::nullopt);
    EXPECT_EQ(client->wsid, "xyz");
    EXPECT_EQ(reply.socket, client.get());
}

TEST_F(HttpSocketTest, ReadsAReplyCutAtAnyByte)
{
    // Runs up to and including the full size, so an empty first piece and an empty last one are
    // tried as well.
    for (qsizetype cut = 0; cut <= REPLY.size(); ++cut) {
        renewClient();
        auto& connection = load();
        connection.send(REPLY.first(cut));
        connection.send(REPLY.sliced(cut));
        // This second request goes out on the same connection, which is then fed byte by byte;
        // hence two equal outcomes.
        load();
        for (const char byte : REPLY)
            connection.send(QByteArray(1, byte));

        ASSERT_EQ(outcomes, QStringList(2, "200 two\r\n\r\nlines")) << cut;
        ASSERT_EQ(reply.headers.value("Note"), "a: b");
        ASSERT_EQ(client->wsid, "abc");
    }
}

TEST_F(HttpSocketTest, ACloseAtAnyByteGivesOneOutcomeAndLeavesTheClientUsable)
{
    for (qsizetype cut = 0; cut <= REPLY.size(); ++cut) {
        renewClient();
        auto& connection = load();
        connection.send(REPLY.first(cut));
        connection.close();
        load().send(httpReply(200, "next"));
        // A cut of 0 is an error too: the request is not sent again, because this connection had
        // not yet served a reply. At the full size the reply was already complete, and the close
        // adds nothing.
        ASSERT_THAT(outcomes, ElementsAre(cut < REPLY.size() ? "error" : "200 two\r\n\r\nlines", "200 next"))
            << cut;
    }
}

TEST_F(HttpSocketTest, SendsOnceMoreWhenAUsedConnectionClosesBeforeAnyByte)
{
    load("/first").send(httpReply(200));
    // The connection has served /first and closes before a byte of the new reply, so the request
    // goes out again on another one and no error is reported.
    load("/second").close();
    EXPECT_THAT(network.paths(), ElementsAre("/first", "/second", "/second"));
    EXPECT_THAT(outcomes, ElementsAre("200 "));

    // The repeat went out on a fresh connection, so its close is final. This keeps a server that
    // always closes from causing endless repeats.
    network.lastRequest().connection.close();
    EXPECT_THAT(outcomes, ElementsAre("200 ", "error"));

    load("/third").send(httpReply(200));
    auto& connection = load("/begun");
    // Two bytes are enough to rule out a repeat, even though /third had made this a used
    // connection.
    connection.send("HT");
    connection.close();
    EXPECT_THAT(network.paths("/begun"), SizeIs(1));
    EXPECT_EQ(outcomes.last(), "error");
}

TEST_F(HttpSocketTest, BytesOfNoRequestNeverBecomeTheNextReply)
{
    const QByteArray stray = httpReply(200, "stray");
    // Stray bytes come with the reply, after it while the client is idle, after a reply without a
    // length, and in place of the next reply. The last two scripts leave a request pending, so the
    // load further down is dropped and "next" answers the pending one.
    const std::vector<std::function<void(ScriptedNetwork::Connection&)>> scripts{
        [&](auto& connection) { connection.send(httpReply(200) + stray); },
        [&](auto& connection) {
            connection.send(httpReply(200));
            connection.send(stray);
        },
        [&](auto& connection) {
            connection.send("HTTP/1.1 200 OK\r\n\r\n");
            load();
            connection.send(stray);
        },
        [&](auto& connection) {
            connection.send(httpReply(200));
            load();
            connection.send("late tail\r\n\r\n");
        },
    };
    for (const auto& script : scripts) {
        renewClient();
        auto& connection = load();
        script(connection);
        // Once bytes have come that belong to no request, it is unclear where a reply would begin,
        // so the connection cannot be used again.
        EXPECT_FALSE(connection.isOpen());
        load().send(httpReply(200, "next"));
        EXPECT_THAT(outcomes, ElementsAre("200 ", "200 next"));
    }
}

TEST_F(HttpSocketTest, DropsAReplyWhoseSizeIsOutOfBoundsOrInDoubt)
{
    const QByteArray start = "HTTP/1.1 200 OK\r\n";
    // 67108865 is one byte above the largest length accepted. 18446744073709551617 is 2 to the
    // 64th plus 1 and would wrap round to 1, making "x" look like a whole body. The 11'000 header
    // lines of 6 bytes make 66,000, and like the 65'537 bytes at the end they never reach a blank
    // line. Signs, trailing letters and an empty value are refused, not read as far as they make
    // sense.
    const QByteArrayList replies{
        start + "Content-Length: -1\r\n\r\n",
        start + "Content-Length: 67108865\r\n\r\n",
        start + "Content-Length: 18446744073709551617\r\n\r\nx",
        start + QByteArray("A: b\r\n").repeated(11'000),
        start
            + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc", // which of them ends it is anyone's guess
        start + "Content-Length: 0, 20\r\n\r\n" + QByteArray(20, 'x'),
        start + "Content-Length: many\r\n\r\n",
        start + "Content-Length: 2x\r\n\r\nab",
        start + "Content-Length: +2\r\n\r\nab",
        start + "Content-Length:\r\n\r\n",
        QByteArray(65'537, 'x'),
    };
    for (const QByteArray& bytes : replies) {
        renewClient();
        load().send(bytes);
        EXPECT_THAT(outcomes, ElementsAre("error")) << bytes.left(60).toStdString();
        EXPECT_EQ(network.openConnectionCount(), 0);
    }
}

TEST_F(HttpSocketTest, ReadsABodyOnlyAsFarAsItsUseNeeds)
{
    const QByteArray start = "HTTP/1.1 200 OK\r\n";
    // Each case gives the limit, the reply, the outcomes and whether the connection stays open.
    // With a limit of 4, an announced 5 fails before any body byte arrives, and an unannounced
    // body fails when it has 5. HEAD_ONLY reports as soon as the head is complete and then drops
    // the connection, since body bytes still to come would be taken for the next reply; with a
    // length of 0 there are none, and it stays.
    const std::vector<std::tuple<qsizetype, QByteArray, QStringList, bool>> cases{
        {4, start + "Content-Length: 4\r\n\r\n1234", {"200 1234"}, true},
        {4, start + "Content-Length: 5\r\n\r\n", {"error"}, false},
        {4, start + "\r\n12345", {"error"}, false},
        {HttpReplyParser::HEAD_ONLY, start + "Content-Length: 60000000\r\n\r\n12", {"200 "}, false},
        {HttpReplyParser::HEAD_ONLY, start + "\r\n", {"200 "}, false},
        {HttpReplyParser::HEAD_ONLY, start + "Content-Length: 0\r\n\r\n", {"200 "}, true},
    };
    for (const auto& [limit, bytes, expected, staysOpen] : cases) {
        renewClient();
        client->bodyLimit = limit;
        load().send(bytes);
        EXPECT_EQ(outcomes, expected) << bytes.toStdString();
        EXPECT_EQ(network.openConnectionCount(), staysOpen ? 1 : 0) << bytes.toStdString();
    }
}

TEST_F(HttpSocketTest, DropsALoadWhileBusyButNotOneFromItsCallback)
{
    // The client must no longer count as busy when it calls back, or this load would be dropped
    // like the one below.
    client->onData = [this](const HttpSocketRequest&) { client->load("/next"); };
    load("/first");
    // The send answers /first, as the dropped load never got a connection of its own.
    load("/dropped").send(REPLY);
    EXPECT_THAT(network.paths(), ElementsAre("/first", "/next"));
}

TEST_F(HttpSocketTest, ReportsErrorsAndRefusalsButNotAnIdleClose)
{
    // The client connects as soon as it is built, so there is a connection to close before any
    // load.
    network.connections().back().close();
    EXPECT_THAT(outcomes, IsEmpty());

    load().forbid();
    load().send(httpReply(200));
    // Nothing is being loaded here either, but a failure is reported where a plain close is not.
    // The last error comes from the load to the unreachable host.
    network.connections().back().fail();
    network.unreachableHosts = {"cam.local"};
    load();
    EXPECT_THAT(outcomes, ElementsAre("Security Error", "200 ", "error", "error"));
    EXPECT_FALSE(client->get_isLoading());
}

/// A request that waited for its connection once went out after its session had been logged out of.
TEST_F(HttpSocketTest, WritesNothingOnceItsSessionHasEndedAndFailsInstead)
{
    std::shared_ptr<Lifetime> session;
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a request that waits for its connection",
         [&] {
             client->load("/refused");
             session->end();
         }},
        {"a request on an open connection",
         [&] {
             load("/first").send(REPLY);
             session->end();
             client->load("/refused");
         }},
    };
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        // A session that has ended stays ended, so each case needs a new one. The cases capture
        // the variable by reference and therefore see it.
        session = std::make_shared<Lifetime>();
        renewClient();
        client->session = session;
        request();
        const QStringList before = outcomes;
        EXPECT_FALSE(before.contains("error")) << "It fails from the event loop";
        // Lets the pending failure run and the idle limit pass as well, so a second error from the
        // limit would show up here.
        clock.advance(HttpSocket::IDLE_LIMIT);
        EXPECT_EQ(outcomes, before + QStringList{"error"});
        EXPECT_THAT(network.paths("/refused"), IsEmpty());
        EXPECT_EQ(network.openConnectionCount(), 0);
        EXPECT_FALSE(client->get_isLoading());
    }
}

TEST_F(HttpSocketTest, GivesUpARequestThatHearsNothingForTheIdleLimitButNotASlowReply)
{
    const auto& silent = load("/silent");
    clock.advance(HttpSocket::IDLE_LIMIT - 1ms);
    EXPECT_THAT(outcomes, IsEmpty());
    clock.advance(1ms);
    EXPECT_THAT(outcomes, ElementsAre("error"));
    EXPECT_FALSE(silent.isOpen());
    EXPECT_FALSE(client->get_isLoading());

    auto& slow = load("/slow");
    for (const char byte : httpReply(200, "slow")) {
        // Each byte comes 1 ms before the limit, so the reply as a whole takes far longer than it;
        // the limit must start again with every byte.
        clock.advance(HttpSocket::IDLE_LIMIT - 1ms);
        slow.send(QByteArray(1, byte));
    }
    EXPECT_THAT(outcomes, ElementsAre("error", "200 slow"));

    // An open connection may rest between requests for as long as it likes.
    clock.advance(10 * HttpSocket::IDLE_LIMIT);
    load("/next").send(httpReply(200, "next"));
    EXPECT_THAT(outcomes, ElementsAre("error", "200 slow", "200 next"));
    // One for the silent request and one shared by /slow and /next.
    EXPECT_THAT(network.connections(), SizeIs(2));
}

TEST_F(HttpSocketTest, MayBeDestroyedByItsCallback)
{
    client->onData = [this](const HttpSocketRequest& received) {
        // The reply and the captured pointer are both read after this, so neither may live in the
        // client that is destroyed here.
        client.reset();
        outcomes.append(received.data);
    };
    load().send(httpReply(200, "body"));
    EXPECT_THAT(outcomes, ElementsAre("body"));
    EXPECT_EQ(network.openConnectionCount(), 0);
}

} // namespace
} // namespace tavio
