#pragma once

#include "demo_server/Exchange.h"
#include "demo_server/Fault.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

struct MHD_Daemon;

namespace tavio::demo {

/// Serves HTTP on the loopback address with a thread for each connection, and lets a test watch, delay and
/// spoil the exchanges. A subclass starts it last in its constructor and stops it in its destructor.
class HttpServer {
public:
    static constexpr auto HOST = "127.0.0.1";

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    virtual ~HttpServer() = default;

    /// Listens again, on the same port and with all that it knew. False if the port is taken.
    bool start();

    /// Closes the port and every connection. Requests that are held back get no reply.
    void stop();

    bool isListening() const { return _daemon != nullptr; }
    int port() const { return _port; }

    /// "127.0.0.1:port".
    QString address() const;

    int openConnections() const { return _openConnections; }

    /// The requests whose target holds the text, in the order of their arrival. Those held back count.
    std::vector<Request> requests(const QString& text = {}) const;
    void clearRequests();

    /// Makes every request whose target holds the text wait for `release`.
    void holdBack(const QString& text);
    void release();

    /// Without a plan, the server behaves again.
    void misbehave(FaultPlan plan);

protected:
    /// Port 0 takes a free one.
    HttpServer(int port, bool recordsRequests);

    /// Runs on the thread of the request's connection.
    virtual Reply answer(const Request& request) = 0;

private:
    struct Callbacks;

    /// Records the request, waits while it is held back, and chooses its fault.
    Fault admit(const Request& request);

    MHD_Daemon* _daemon = nullptr;
    int _port;
    const bool _recordsRequests;
    const QByteArray _nonceSecret = randomToken().toUtf8();
    std::atomic<int> _acceptedConnections = 0;
    std::atomic<int> _openConnections = 0;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::vector<Request> _requests;
    std::optional<QString> _heldText;
    FaultPlan _faultPlan;
    bool _isStopping = false;
};

} // namespace tavio::demo
