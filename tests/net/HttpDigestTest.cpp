/*
 * Plays the server's side of HTTP digest authentication against the client. A new client asks
 * without credentials, answers a 401 challenge on a second connection, and reports whatever comes
 * back to that. Replies and errors go into one list, as status numbers and messages, so a test
 * sees both what was reported and how often. answerTo() stops halfway: the client stays busy until
 * the test answers its second request.
 */
#include "net/HttpDigest.h"

#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class HttpDigestTest : public testing::Test {
protected:
    HttpDigestTest()
    {
        client.onData = [this](const HttpSocketRequest& reply) {
            outcomes.append(QString::number(reply.status));
        };
        client.onError = [this](const QString& text) { outcomes.append(text); };
    }

    /// Starts an exchange, and gives the client's answer to the challenge.
    QString answerTo(const QByteArray& challenge)
    {
        client.load("/dir/index.html");
        // The pattern "/" also matches the longer path just loaded. The header name is in mixed
        // case because it must be found whatever its case.
        network.answer("/", httpReply(401, {}, {"www-Authenticate: Digest " + challenge}));
        return network.lastRequest().header("Authorization").value_or("");
    }

    static QString parameter(const QString& answer, const QString& name)
    {
        return HttpDigest::parseDigestValues({{"WWW-Authenticate", answer}})[name];
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    // Declared after the network it uses, which in turn comes after the clock, so destruction runs
    // from the client back to the clock.
    HttpDigest client{network.transport(), "central.local", 80, "Mufasa", "Circle Of Life"};
    QStringList outcomes;
};

TEST_F(HttpDigestTest, ComputesTheResponseForEachQualityOfProtection)
{
    const QString nonce = "dcd98b7102dd2f0e8b11d0f600bfb0c093";
    // The result also depends on the client's username and password, so the published example
    // holds just with the fixture's credentials. The calls differ in qop alone.
    const auto response = [&](const QString& qop) {
        return client.generateResponse2("testrealm@host.com", nonce, qop, "00000001", "0a4f113b",
                                        "/dir/index.html");
    };
    EXPECT_EQ(response("auth"), "6629fae49393a05397450978507c4ef1"); // The example of RFC 2617.
    EXPECT_EQ(response("auth-int"), "5e6610ecf9ba3017a4870ad48e3ad30b");
    EXPECT_EQ(response("other"), "670fd8c2df070c60b045671b8b24ff02");
}

TEST_F(HttpDigestTest, AnswersAChallengeOnceOnANewConnection)
{
    // The challenge offers no qop, yet the client answers with auth, a count and a cnonce of its
    // own making. The expected response can therefore be computed only after reading the cnonce
    // from the answer.
    const QString answer = answerTo(R"(realm="R", nonce="bm8==", algorithm=MD5, opaque="o")");
    const QString cnonce = parameter(answer, "cnonce");
    const QString response =
        client.generateResponse2("R", "bm8==", "auth", "00000001", cnonce, "/dir/index.html");
    EXPECT_EQ(answer,
              R"(Digest username="Mufasa", realm="R", nonce="bm8==", uri="/dir/index.html", qop=auth, )"
              R"(nc=00000001, cnonce=")"
                  + cnonce + R"(", response=")" + response + R"(", opaque="o")");
    EXPECT_THAT(cnonce, SizeIs(32));
    EXPECT_EQ(network.requests().front().header("Authorization"), std::nullopt);
    EXPECT_THAT(network.connections(), SizeIs(2));
    EXPECT_EQ(network.openConnectionCount(), 1);

    // The client still waits for its second reply, so this load is dropped. The 401 that follows
    // is reported and not answered again, which keeps the requests at two.
    client.load("/dropped");
    network.answer("/", httpReply(401, {}, {R"(WWW-Authenticate: Digest realm="R", nonce="again")"}));
    EXPECT_THAT(outcomes, ElementsAre("401"));
    EXPECT_THAT(network.requests(), SizeIs(2));

    const QString next = answerTo(R"(realm="R", nonce="fresh")");
    // A later exchange opens with the previous answer; the fresh challenge then brings a new
    // cnonce, and no opaque since it had none.
    EXPECT_EQ(network.requests()[2].header("Authorization"), answer);
    EXPECT_NE(parameter(next, "cnonce"), cnonce);
    EXPECT_FALSE(next.contains("opaque"));
}

TEST_F(HttpDigestTest, MindsCommasQuotesAndBackslashesInQuotedValues)
{
    // Holds one backslash and two quotes. Each gets a backslash in front when sent, which makes
    // dom\\\"jo\" of it.
    client.username = R"(dom\"jo")";
    // The commas inside quotes must not split a value, and stale, which has no value, must not
    // upset the nonce after it. Of the two qops offered the first is taken.
    const QString answer = answerTo(R"(realm="Acme, \"HQ\"", qop="auth-int, auth", stale, nonce="n")");
    EXPECT_TRUE(answer.startsWith(R"(Digest username="dom\\\"jo\"", realm="Acme, \"HQ\"", nonce="n", )"))
        << answer.toStdString();
    EXPECT_EQ(parameter(answer, "qop"), "auth-int");
    // The response is computed from the realm without its escapes, although the header carries it
    // with them.
    EXPECT_EQ(parameter(answer, "response"),
              client.generateResponse2(R"(Acme, "HQ")", "n", "auth-int", "00000001",
                                       parameter(answer, "cnonce"), "/dir/index.html"));
}

TEST_F(HttpDigestTest, EndsAtAFirstReplyThatIsNoUsableChallenge)
{
    const QString unusable = "HTTPDigest - Server responded with a status of 401 but no usable challenge.";
    // Success is wider than the message suggests, as 204 and 226 pass. The last two challenges are
    // digest ones and still refused: one breaks off after a backslash in an open quote, the other
    // has a quote within its qop.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {httpReply(204), "204"},
        {httpReply(226), "226"},
        {httpReply(302), "HTTPDigest - Server responded to authorization request with a status of 302; "
                         "expected 200, 201 or 401."},
        {httpReply(401), unusable},
        {httpReply(401, {}, {R"(WWW-Authenticate: Basic realm="R")"}), unusable},
        {httpReply(401, {}, {R"(WWW-Authenticate: Digest nonce="\)"}), unusable},
        {httpReply(401, {}, {R"(WWW-Authenticate: Digest realm=R, nonce=n, qop="au\"th")"}), unusable},
    };
    for (const auto& [reply, outcome] : cases) {
        outcomes.clear();
        client.load("/");
        network.answer("/", reply);
        EXPECT_THAT(outcomes, ElementsAre(outcome));
    }
    // One request per case, so none of these replies led to a second attempt.
    EXPECT_THAT(network.requests(), SizeIs(cases.size()));
}

} // namespace
} // namespace tavio
