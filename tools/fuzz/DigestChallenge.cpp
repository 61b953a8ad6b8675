/*
 * Answers a request with an arbitrary digest challenge and checks the request that the client
 * sends next.
 */
#include "fuzz/Fuzz.h"
#include "net/HttpDigest.h"
#include "support/ScriptedNetwork.h"

namespace tavio {

void fuzz(const QByteArray& input)
{
    ManualClock clock;
    ScriptedNetwork network(clock);
    HttpDigest client(network.transport(), "cam.local", HttpSocket::DEFAULT_PORT, "admin", "secret");
    client.load("/list");
    network.answer("/list", httpReply(HttpStatus::UNAUTHORIZED, {}, {"WWW-Authenticate: " + input}));

    const auto& request = network.lastRequest();
    // Without this header the challenge led to no answer, and there is nothing to check.
    const auto authorization = request.header("Authorization");
    if (!authorization)
        return;
    // A cookie takes one more line. Counting both characters also catches a lone one within a
    // value.
    const int lineCount = request.header("Cookie") ? 6 : 5;
    require(request.bytes.count('\n') == lineCount && request.bytes.count('\r') == lineCount,
            "a challenge adds no line to the request");

    // An answer has the grammar of a challenge.
    const auto answer = HttpDigest::parseDigestValues({{"WWW-Authenticate", *authorization}});
    // The count is 1 because this is the first use of the challenge's nonce.
    require(answer["username"] == u"admin" && answer["uri"] == u"/list" && answer["nc"] == u"00000001"
                && answer.contains("response"),
            "a challenge changes none of the client's own parameters");
}

} // namespace tavio
