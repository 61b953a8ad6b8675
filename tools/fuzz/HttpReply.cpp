/*
 * Feeds the same bytes to an HTTP client twice, whole and in pieces, and requires both replies to
 * agree. An accepted reply then goes on through frame classification and decoding, so those steps
 * see outside bytes too.
 */
#include "fuzz/Fuzz.h"
#include "net/HttpSocket.h"
#include "stream/FrameReply.h"
#include "support/ScriptedNetwork.h"

#include <cmath>
#include <optional>

namespace tavio {

namespace {

/// The reply that a client makes of these bytes, when they arrive in pieces and the server then hangs up.
std::optional<HttpSocketRequest> receive(const QByteArray& bytes, qsizetype pieceSize)
{
    ManualClock clock;
    ScriptedNetwork network(clock);
    HttpSocket client(network.transport(), "cam.local");
    std::optional<HttpSocketRequest> reply;
    int outcomes = 0;
    client.onData = [&](const HttpSocketRequest& received) {
        reply = received;
        ++outcomes;
    };
    // An error counts as an outcome but leaves the reply empty, which is how fuzz() tells refusal
    // from acceptance.
    client.onError = [&](const QString&) { ++outcomes; };
    client.load("/");

    auto& connection = network.lastRequest().connection;
    for (qsizetype sent = 0; sent < bytes.size(); sent += pieceSize)
        connection.send(bytes.mid(sent, pieceSize));
    connection.close();
    require(outcomes == 1, "a request ends in exactly one callback");
    return reply;
}

} // namespace

void fuzz(const QByteArray& input)
{
    const auto whole = receive(input, input.size());
    // Pieces are 1 to 16 bytes: 35 bytes of input give 1 + 35 % 16 = 4. The added 1 keeps the
    // sending loop moving when the remainder is 0.
    const auto pieced = receive(input, 1 + input.size() % 16);
    require(whole.has_value() == pieced.has_value(), "a reply is accepted however it is cut");
    if (!whole)
        return;
    require(whole->status == pieced->status && whole->headers == pieced->headers, "the cuts change no head");
    // Without a Content-Length header, the bodies may differ.
    require(whole->data == pieced->data || !whole->headers.contains("Content-Length"),
            "the cuts change no body of a known length");

    classifyFrameReply(*whole);
    const CameraFrame frame = frameOf(*whole, CameraStreamMode::ARCHIVE);
    require(!std::isinf(frame.time.value_or(0)), "no frame has an infinite time");
}

} // namespace tavio
