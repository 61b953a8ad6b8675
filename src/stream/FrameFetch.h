#pragma once

#include "base/Lifetime.h"
#include "net/HttpSocket.h"

#include <QString>

#include <chrono>
#include <memory>

namespace tavio {

/// Sends a stream's requests, one at a time, on its connection; or, while the server is in doubt, on two.
///
/// In doubt, a request of which no byte has arrived for `RESEND_SILENCE`, whether its reply has begun or not,
/// is sent again on a connection of its own. The first sending is kept until its idle limit, so that a server
/// that is only slow still answers it; beside it stands only the newest, which the next one replaces. When
/// the kept one fails, the newest is kept in its place. So a dead connection is left behind within 2 s, a
/// server that hung is heard within 2 s of its return, and one that answers every request late, but within
/// its idle limit, is heard within that delay and 12 s.
/// The first complete answer wins and closes the other, so that an older picture never follows a newer one.
///
/// Each `load` that is taken ends in one callback, from the event loop, unless it is abandoned. A callback
/// may load again or destroy the fetch.
class FrameFetch final : public Owner {
public:
    static constexpr std::chrono::milliseconds RESEND_SILENCE = 2s;

    /// Takes over a client that is bound to the server.
    FrameFetch(const Transport& transport, std::unique_ptr<HttpSocket> client);

    /// Does nothing while a request is in flight.
    void load(const QString& path);

    /// Gives up the request in flight without a callback, and closes the connections. The next `load`
    /// connects again.
    void abandon();

    bool isInFlight() const { return _kept->get_isLoading(); }

    /// While the server fails, a request that hears nothing is sent again beside itself. Out of doubt, a
    /// request has one sending.
    void set_isInDoubt(bool isInDoubt);

    /// Whether it serves what is on screen (`HttpSocket::set_isUrgent`).
    void set_isUrgent(bool isUrgent);

    HttpSocket::DataCallback onReply;

    /// The request has failed on every connection that it was sent on; or the connection broke between
    /// requests.
    HttpSocket::ErrorCallback onError;

private:
    void listenTo(HttpSocket& sending);
    void watchSilenceIn(std::chrono::milliseconds delay);
    void checkSilence();
    void sendAgain();
    void answer(const HttpSocket& sending, const HttpSocketRequest& reply);
    void fail(const HttpSocket& sending, const QString& text);

    Transport _transport;
    std::unique_ptr<HttpSocket> _kept; ///< Its connection, and the sending that it keeps.
    std::unique_ptr<HttpSocket> _newest;
    QString _path;
    bool _isInDoubt = false;
    bool _isUrgent = false;
    Lifetime _silenceWatch;
};

} // namespace tavio
