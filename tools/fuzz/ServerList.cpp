/*
 * Serves the input as the central server's list and as a version reply, then requires one
 * connection attempt to finish whatever the bytes say.
 */
#include "broadcast/Session.h"
#include "fuzz/Fuzz.h"
#include "support/VideoServerScript.h"

#include <memory>

namespace tavio {

void fuzz(const QByteArray& input)
{
    ManualClock clock;
    ScriptedNetwork network(clock);
    network.serve(QString("/") + Session::BROADCAST_SERVERS, httpReply(HttpStatus::OK, input));
    network.serve(LOGIN_PATH, loginAccepted());
    network.serve(VERSION_PATH, httpReply(HttpStatus::OK, input)); // One text can be a list and a version.

    RequestPool requests(network.transport());
    Session session(requests, std::make_shared<ServerInfo>("Central", "central.local"));
    int outcomes = 0;
    session.onConnection.add(&session, [&](const SessionEvent& event) {
        // The INITIAL event is not an outcome, so it stays out of the count.
        if (event.type != SessionEventType::INITIAL)
            ++outcomes;
    });
    // The replies and the listener must be in place before the attempt starts.
    session.connectAsCentralServer();
    network.flush();
    require(outcomes == 1 && requests.isIdle(), "an attempt ends, and reports that once");
}

} // namespace tavio
