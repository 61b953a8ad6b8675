#pragma once

#include "base/Date.h"
#include "demo_server/Archive.h"
#include "demo_server/DemoCamera.h"
#include "demo_server/HttpServer.h"
#include "demo_server/PtzHead.h"

#include <QStringList>

#include <functional>
#include <map>
#include <set>

namespace tavio {

struct DemoServerOptions {
    int port = 0; ///< 0 takes a free one.
    QString password = "demo";
    QString version = "2.5.1.12040";

    /// The title of the one VMS server in the device tree.
    QString title = "Head Office";
    std::vector<DemoCamera> cameras = demoCameras();

    /// Makes it a central server that lists these, each as "host:port".
    std::optional<QStringList> broadcastServers;

    std::optional<demo::Gap> archiveGap;

    /// The wall clock, which the server reads on its own threads. Scenes and PTZ heads move by it.
    std::function<Date()> now = [] {
        return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    };

    /// If there are any, every camera serves these in turn and nothing is drawn.
    std::vector<QByteArray> readyMadePictures;

    bool recordsRequests = true;
};

/// A video server or a central server, for tests, the demo and the benchmark. It listens once it is made.
class DemoServer final : public demo::HttpServer {
public:
    static constexpr auto USER = "admin";

    explicit DemoServer(DemoServerOptions options = {});
    ~DemoServer() override;

    const DemoServerOptions& options() const { return _options; }
    const std::vector<DemoCamera>& cameras() const { return _options.cameras; }

    /// The logins that have not logged out.
    int openSessions() const;

    /// The head of the camera with this title, as it is now.
    demo::PtzHead ptzHead(const QString& title) const;

private:
    struct Channel {
        const DemoCamera* camera = nullptr;
        demo::PtzHead head;
        std::size_t picturesServed = 0;
    };

    demo::Reply answer(const demo::Request& request) override;
    demo::Reply answerAsCentralServer(const demo::Request& request) const;
    demo::Reply answerForCamera(const demo::Request& request);

    bool isLoggedIn(const demo::Request& request) const;
    demo::Reply login(const demo::Request& request);
    demo::Reply logout(const demo::Request& request);
    demo::Reply api(const QString& command) const;
    demo::Reply picture(const demo::Request& request, Channel& channel, Date time, demo::Aim aim);
    demo::Reply archivePicture(const demo::Request& request, Channel& channel);
    demo::Reply archiveStep(const demo::Request& request) const;
    demo::Reply ptz(const demo::Request& request, Channel& channel);
    demo::Aim aimOf(const Channel& channel, Date time) const;
    demo::Archive archive() const { return {_options.now(), _options.archiveGap}; }

    DemoServerOptions _options;

    /// Guards the cookies and what changes within a channel.
    mutable std::mutex _stateMutex;
    std::set<QString> _cookies;
    std::map<QString, Channel> _channels; ///< By the `device` variable that names them.
};

} // namespace tavio
