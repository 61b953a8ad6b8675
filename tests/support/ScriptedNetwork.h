#pragma once

#include "net/HttpSocket.h"
#include "platform/Network.h"
#include "support/ManualClock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavio {

/// The bytes of a reply: the status line, the header lines given, a Content-Length and the body.
QByteArray httpReply(int status, const QByteArray& body = {}, const QByteArrayList& headers = {});

/// A network on which the test plays the servers. Connections are made, and served replies arrive, on the
/// manual clock without any delay: as soon as it advances, or on `flush`.
///
///     network.serve("/login.dyn", httpReply(200));         // answers every such request
///     network.answer("/ptz-control.dyn", httpReply(200));  // answers one that is waiting
///     EXPECT_THAT(network.paths("/logout"), SizeIs(1));
class ScriptedNetwork final : public Network {
    class Socket;

public:
    /// The server's end of a connection. What the test does here reaches the client at once.
    class Connection {
    public:
        /// Whether the client still holds its end.
        bool isOpen() const { return _socket != nullptr; }

        void send(const QByteArray& bytes);
        void close();
        void fail(const QString& text = "Connection reset");
        void forbid();

        QString host;
        int port = 0;

        /// When the client dialled.
        Clock::TimePoint time;

        /// What the client said last: what it serves, and whether that is what is on screen.
        Lane lane = Lane::SESSION;
        bool isUrgent = false;

    private:
        friend class ScriptedNetwork;

        Socket* _socket = nullptr;
    };

    struct Request {
        /// The value of a header line, if the request has it.
        std::optional<QString> header(const QByteArray& name) const;

        QString path;
        QByteArray bytes;
        Connection& connection;
        Clock::TimePoint time;
        bool isAnswered = false;
    };

    /// Gives the reply, or none to leave the request waiting.
    using Handler = std::function<std::optional<QByteArray>(const Request&)>;

    explicit ScriptedNetwork(ManualClock& clock);

    /// This network, and its clock for the clients' idle limit.
    Transport transport() { return {*this, _clock}; }

    std::unique_ptr<TcpSocket> connect(const QString& host, int port) override;

    /// Answers the requests to come whose path starts so. The newest rule that fits holds; a request that
    /// fits none waits for `answer`.
    void serve(const QString& prefix, const QByteArray& reply);
    void serve(const QString& prefix, Handler handler);

    /// Leaves such requests waiting, whatever older rules say.
    void hold(const QString& prefix);

    /// Answers the oldest waiting request whose path starts so. The test fails if there is none.
    void answer(const QString& prefix, const QByteArray& reply);

    /// Delivers all that is due now.
    void flush();

    // These flush first.
    const std::deque<Request>& requests();
    const Request& lastRequest();
    QStringList paths(const QString& prefix = {});
    std::deque<Connection>& connections();
    int openConnectionCount();

    /// Connections to these hosts fail.
    QStringList unreachableHosts;

    /// Connections to these hosts are never answered.
    QStringList silentHosts;

    /// Connections to these hosts wait for a descriptor, for ever.
    QStringList waitingHosts;

    /// Connections to these hosts are made only after so long.
    std::map<QString, Clock::Duration> slowHosts;

private:
    void receive(Socket& socket, Connection& connection, const QByteArray& bytes);

    ManualClock& _clock;
    std::deque<Connection> _connections;
    std::deque<Request> _requests;
    std::vector<std::pair<QString, Handler>> _rules;
};

} // namespace tavio
